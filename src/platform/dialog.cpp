/*
 * Holds the state and behaviour of template dialogs apart from the widgets that display them. Each
 * TDlgItem stores its own values and reports changes through callbacks, while its User methods
 * also pass the action to the dialog's Notify, which by default leads to Ok or Cancel and so to
 * CloseWindow. Execute leaves the modal run to the user interface, which brackets it with
 * BeginModal and the onClose callback. TInputDialog builds on this for one line of text, and the
 * functions at the end turn typed text into integers with different rules for bad or oversized
 * input.
 */
#include "platform/dialog.h"

#include <charconv>
#include <climits>
#include <cstdlib>

#include "platform/control_styles.h"

#include "platform/resources.h"
#include "platform/ui.h"

// ---------------------------------------------------------------- items

void TDlgItem::SetText(const std::string& s) {
  Text = s;
  if (onChanged) onChanged();
}

void TDlgItem::SetCheck(int c) {
  Check = c;
  if (onChanged) onChanged();
}

void TDlgItem::Enable(bool e) {
  Enabled = e;
  if (onChanged) onChanged();
}

int TDlgItem::AddString(const std::string& s) {
  Items.push_back(s);
  if (onChanged) onChanged();
  return (int)Items.size() - 1;
}

void TDlgItem::ClearList() {
  Items.clear();
  Sel = -1;
  if (onChanged) onChanged();
}

void TDlgItem::SetSelIndex(int i) {
  // An index outside the list clears the selection instead of being clamped.
  Sel = (i >= 0 && i < (int)Items.size()) ? i : -1;
  if (onChanged) onChanged();
}

void TDlgItem::SetPosition(int p) {
  Pos = p < Min ? Min : p > Max ? Max : p;
  if (onChanged) onChanged();
}

void TDlgItem::UserSetText(const std::string& s) {
  std::string t = s;
  if (Kind == TControlKind::Edit && TextLimit > 0 && (int)t.size() > TextLimit - 1) {
    // The limit is in bytes; do not leave half of a character at the end.
    size_t n = TextLimit - 1;
    while (n > 0 && ((unsigned char)t[n] & 0xC0) == 0x80) --n;
    // With a TextLimit of 5, "abcé" takes 5 bytes in UTF-8 where 4 may stay; byte 4 is the second
    // half of the é, so n steps back to 3 and "abc" remains.
    t.resize(n);
  }
  if (t == Text) {
    // A character refused at the limit: the window must not go on showing it.
    if (t.size() != s.size() && onChanged) onChanged();
    return;
  }
  Text = t;
  if (onChanged) onChanged();
  // The new text is stored first, so a handler that reads the item sees what was typed. SetText
  // sends no such notification.
  if (Dialog) Dialog->Notify(Id, EN_CHANGE);
}

void TDlgItem::UserClick() {
  if (!Enabled) return;
  if (Kind == TControlKind::CheckBox) SetCheck(!Check);
  if (Kind == TControlKind::RadioButton && Dialog) {
    // The rest of the group is cleared first, then this button is set, so clicking one already
    // checked leaves it checked.
    for (TDlgItem* r : Dialog->GroupeRadio(this))
      if (r != this) r->SetCheck(0);
    SetCheck(1);
  }
  if (Dialog) Dialog->Notify(Id, BN_CLICKED);
}

void TDlgItem::UserSelect(int i) {
  if (!Enabled) return;
  SetSelIndex(i);
  if (Dialog) Dialog->Notify(Id, Kind == TControlKind::ComboBox ? CBN_SELCHANGE : LBN_SELCHANGE);
}

void TDlgItem::UserKillFocus() {
  if (Dialog) Dialog->Notify(Id, EN_KILLFOCUS);
}

void TDlgItem::SetFocus() {
  // The dialog records the focus even when no widget is attached to receive it.
  if (Dialog) Dialog->FocusId = Id;
  if (onFocus) onFocus();
}

void TDlgItem::Show(bool visible) {
  Visible = visible;
  if (onChanged) onChanged();
}

void TDlgItem::Invalidate() {
  ++PaintRequests;
  if (onInvalidate) onInvalidate();
}

// ---------------------------------------------------------------- dialog

TDialog::TDialog(TWindow* parent, const char* templateName) : Parent(parent), Name(templateName ? templateName : "") {
  // The template is copied, so a later SetCaption changes this dialog alone.
  if (const TDialogTemplate* t = FindDialogTemplate(Name)) Template = *t;
  else Template = TDialogTemplate{Name, 0, 0, 200, 100, {}};
  for (auto& c : Template.controls) Items.push_back(std::make_unique<TDlgItem>(this, c));
}

TDialog::TDialog(TWindow* parent, const TDialogTemplate& tmpl) : Parent(parent), Name(tmpl.caption), Template(tmpl) {
  for (auto& c : Template.controls) Items.push_back(std::make_unique<TDlgItem>(this, c));
}

TDialog::~TDialog() = default;

int TDialog::Execute() { return Ui().ExecDialog(*this); }

void TDialog::BeginModal() {
  // The dialog counts as open before SetupWindow runs; otherwise a CloseWindow called from there
  // would be ignored.
  open = true;
  result = 0;
  SetupWindow();
}

void TDialog::CloseWindow(int r) {
  // The first close wins: a repeated call neither replaces the result nor runs onClose again.
  if (!open) return;
  open = false;
  result = r;
  if (onClose) onClose();
}

void TDialog::Notify(int id, int code) {
  // Other notifications are dropped, so that a text or selection change in a control numbered like
  // OK or Cancel cannot close the dialog.
  if (code != BN_CLICKED) return;
  if (id == IDOK) Ok();
  else if (id == IDCANCEL) Cancel();
}

TDlgItem* TDialog::Item(int id) {
  // If two controls share an id, the first in template order is the one found.
  for (auto& it : Items)
    if (it->Id == id) return it.get();
  return nullptr;
}

std::vector<TDlgItem*> TDialog::GroupeRadio(const TDlgItem* it) {
  std::vector<TDlgItem*> groupe;
  if (!it || it->Kind != TControlKind::RadioButton) return groupe;
  int i = 0;
  while (i < (int)Items.size() && Items[i].get() != it) ++i;
  if (i == (int)Items.size()) return groupe;
  // Walks back to the nearest control marked WS_GROUP, or to the first item if none is marked.
  // With radios 10 (marked), 11 and 12, then a marked static, starting from 12 goes back to 10 and
  // the group is 10, 11, 12.
  int debut = i;
  while (debut > 0 && !(Items[debut]->Tmpl.style & WS_GROUP)) --debut;
  for (int j = debut; j < (int)Items.size(); ++j) {
    if (j > debut && (Items[j]->Tmpl.style & WS_GROUP)) break;
    // Other kinds of control inside the group are skipped without ending it.
    if (Items[j]->Kind == TControlKind::RadioButton) groupe.push_back(Items[j].get());
  }
  return groupe;
}

TDlgItem* TDialog::ArretDuGroupe(const TDlgItem* it) {
  TDlgItem* premier = nullptr;
  for (TDlgItem* r : GroupeRadio(it)) {
    // A checked button that is disabled or hidden cannot be the tab stop, so the first usable one
    // takes its place.
    if (!r->Enabled || !r->Visible) continue;
    if (r->Check) return r;
    if (!premier) premier = r;
  }
  return premier;
}

void TDialog::SetItemText(int id, const std::string& s) {
  if (TDlgItem* it = Item(id)) it->SetText(s);
}

std::string TDialog::GetItemText(int id) {
  TDlgItem* it = Item(id);
  return it ? it->GetText() : std::string();
}

void TDialog::MoveWindow(int x, int y) {
  HasPosition = true;
  Position = POINT{x, y};
}

void TDialog::SetCaption(const std::string& s) {
  Template.caption = s;
  if (onCaption) onCaption();
}

// ---------------------------------------------------------------- input dialog

static TDialogTemplate InputTemplate() {
  if (const TDialogTemplate* t = FindDialogTemplate("32514")) return *t;
  // The program's own resource should be there; keep a usable dialog if it is not.
  return TDialogTemplate{"",
                         20,
                         20,
                         180,
                         64,
                         {{TInputDialog::ID_PROMPT, TControlKind::Static, "", 6, 6, 168, 10},
                          {TInputDialog::ID_INPUT, TControlKind::Edit, "", 6, 18, 168, 12},
                          {IDOK, TControlKind::DefButton, "&OK", 40, 40, 40, 14},
                          {IDCANCEL, TControlKind::Button, "&Annuler", 100, 40, 40, 14}}};
}

TInputDialog::TInputDialog(TWindow* parent, const std::string& title, const std::string& prompt,
                           const std::string& text, int bufferSize)
    : TDialog(parent, InputTemplate()), Buffer(text), BufferSize(bufferSize) {
  // The base constructor took the template's caption as the name; this puts the template's number
  // there instead.
  Name = "32514";
  Template.caption = title;
  if (TDlgItem* p = Item(ID_PROMPT)) p->Text = prompt;
  if (TDlgItem* e = Item(ID_INPUT)) {
    e->TextLimit = bufferSize;
    e->Text = text;
  }
}

void TInputDialog::SetupWindow() {}

void TInputDialog::Ok() {
  Buffer = GetItemText(ID_INPUT);
  // Typing is already limited by UserSetText, but text given by the constructor or SetText is not.
  // A BufferSize of 10 keeps 9 bytes.
  if (BufferSize > 0 && (int)Buffer.size() > BufferSize - 1) Buffer.resize(BufferSize - 1);
  CloseWindow(IDOK);
}

// ---------------------------------------------------------------- numbers

static long long LeadingInteger(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  // A single sign is accepted, directly before the digits: "-12ab" gives -12, while "- 12" and
  // "abc" give 0.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    // Applied after each digit, the cap also keeps the next multiplication by ten within 64 bits.
    if (v > (1LL << 40)) v = 1LL << 40;  // far beyond 16 bits; enough to clamp or wrap
  }
  return neg ? -v : v;
}

// Keeps the low 16 bits and reads them as signed: 40000 becomes 40000 - 65536 = -25536, and 70000
// becomes 4464.
int16_t TexteEnEntier16(const std::string& s) { return (int16_t)(uint16_t)(LeadingInteger(s) & 0xFFFF); }

int16_t TexteEnEntier16Borne(const std::string& s) {
  long long v = LeadingInteger(s);
  // Here 40000 gives 32767, where TexteEnEntier16 would wrap to a negative number.
  if (v > INT16_MAX) return INT16_MAX;
  if (v < INT16_MIN) return INT16_MIN;
  return (int16_t)v;
}

int32_t TexteEnEntier32(const std::string& s) {
  const long long v = LeadingInteger(s);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return (int32_t)v;
}

// On failure valeur keeps its earlier value. For " +42 ", the blanks and the plus are passed over
// and "42" is parsed.
bool TexteEntier(const std::string& s, int32_t& valeur) {
  size_t debut = s.find_first_not_of(" \t"), fin = s.find_last_not_of(" \t");
  if (debut == std::string::npos) return false;
  // Once the plus is skipped, "+-5" would otherwise be read as -5.
  if (s[debut] == '+' && debut + 1 < s.size() && s[debut + 1] == '-') return false;
  if (s[debut] == '+') ++debut;  // from_chars takes a minus sign only
  const char* premier = s.data() + debut;
  const char* dernier = s.data() + fin + 1;
  // A lone plus leaves nothing to parse.
  if (premier >= dernier) return false;
  int32_t v = 0;
  const auto r = std::from_chars(premier, dernier, v);
  // The parse must also end exactly at the last non-blank character, which refuses "12a" and "1
  // 2".
  if (r.ec != std::errc() || r.ptr != dernier) return false;
  valeur = v;
  return true;
}
