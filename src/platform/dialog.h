// Dialogs built from templates, with their controls by id.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/modeles.h"
#include "platform/types.h"

class TWindow;
class TDC;

class TDialog;

// One control of a dialog: its state is here; the toolkit's widget follows it while it is open.
class TDlgItem {
 public:
  TDlgItem(TDialog* dlg, const TControlTemplate& t) : Dialog(dlg), Id(t.id), Kind(t.kind), Tmpl(t), Text(t.text) {}
  TDialog* Dialog;
  int Id;
  TControlKind Kind;
  TControlTemplate Tmpl;

  void SetText(const std::string& s);
  std::string GetText() const { return Text; }
  int TextLimit = 0;  // edit: the buffer size including the terminating zero; 0 = none
  void SetCheck(int c);
  int GetCheck() const { return Check; }
  void Enable(bool e);
  bool IsEnabled() const { return Enabled; }
  // List and combo boxes.
  int AddString(const std::string& s);
  void ClearList();
  int GetCount() const { return (int)Items.size(); }
  int GetSelIndex() const { return Sel; }
  void SetSelIndex(int i);
  std::string GetString(int i) const { return i >= 0 && i < (int)Items.size() ? Items[i] : std::string(); }
  // Scroll bar control.
  int Min = 0, Max = 100, Pos = 0;
  void SetPosition(int p);

  // The user's actions (the toolkit's widget and tests call these): they change the state,
  // then notify the dialog as the old platform did.
  void UserSetText(const std::string& s);
  void UserClick();
  void UserSelect(int i);
  void UserKillFocus();

  // Puts the keyboard focus in the control (an edit's text is then selected, so that typing
  // replaces it). The dialog knows which control has it.
  void SetFocus();
  std::function<void()> onFocus;  // set by the toolkit while the dialog is open

  // Shown or hidden (the item keeps its state either way).
  void Show(bool visible);
  bool IsVisible() const { return Visible; }
  bool Visible = true;
  // A static whose inside the dialog paints (TDialog::PaintItem), over what its style paints.
  bool OwnerPaint = false;
  // Asks for a repaint of an owner-painted item; the toolkit repaints it later.
  void Invalidate();
  int PaintRequests = 0;               // repaints asked since the dialog was built
  std::function<void()> onInvalidate;  // set by the toolkit while the dialog is open

  std::string Text;
  int Check = 0;
  bool Enabled = true;
  std::vector<std::string> Items;
  int Sel = -1;
  std::function<void()> onChanged;  // set by the toolkit while the dialog is open
};

class TDialog {
 public:
  // A missing template gives an empty dialog.
  TDialog(TWindow* parent, const char* templateName);
  TDialog(TWindow* parent, const TDialogTemplate& tmpl);
  virtual ~TDialog();
  TDialog(const TDialog&) = delete;
  TDialog& operator=(const TDialog&) = delete;

  TWindow* Parent;
  std::string Name;
  TDialogTemplate Template;
  std::vector<std::unique_ptr<TDlgItem>> Items;

  // Modal run through the user interface; returns the value given to CloseWindow.
  int Execute();
  virtual void SetupWindow() {}
  // OK button (id 1) and Cancel button (id 2); the defaults close with IDOK / IDCANCEL.
  virtual void Ok() { CloseWindow(IDOK); }
  virtual void Cancel() { CloseWindow(IDCANCEL); }
  void CloseWindow(int result);
  bool IsOpen() const { return open; }
  int Result() const { return result; }
  // Notifications of the controls by id; the defaults route 1 and 2 to Ok and Cancel.
  virtual void Notify(int id, int code);
  // Owner-drawn items of list/combo boxes and owner-drawn buttons. `selected`: the item is the
  // highlighted one, which holds the focus in a list. The context draws on a white bitmap of
  // the item's size.
  virtual void DrawItem(int id, int item, TDC& dc, const RECT& rc, bool selected) {
    (void)id;
    (void)item;
    (void)dc;
    (void)rc;
    (void)selected;
  }
  // Size of the owner-drawn items of a list or combo box; fontHeight is the dialog font's text
  // height. The defaults leave the toolkit's size.
  virtual void MeasureItem(int id, int fontHeight, int& width, int& height) {
    (void)id;
    (void)fontHeight;
    (void)width;
    (void)height;
  }
  // The inside of an owner-painted static (TDlgItem::OwnerPaint), rc its client rectangle.
  virtual void PaintItem(int id, TDC& dc, const RECT& rc) {
    (void)id;
    (void)dc;
    (void)rc;
  }

  // Places the dialog's top-left corner on the screen (pixels); without it the toolkit places it.
  void MoveWindow(int x, int y);
  bool HasPosition = false;
  POINT Position{};

  TDlgItem* Item(int id);
  // The radio buttons of the group of `it`, in template order: a group begins at a control marked
  // WS_GROUP and runs to the next one so marked. Empty when it is not a radio button.
  std::vector<TDlgItem*> GroupeRadio(const TDlgItem* it);
  // The radio button of the group of `it` that Tab reaches, the group's one tab stop: the checked one,
  // else the first that can take the focus; null when none can.
  TDlgItem* ArretDuGroupe(const TDlgItem* it);
  // The control that has the keyboard focus (the toolkit tells it while the dialog is open); 0
  // when none has been given it yet.
  int FocusId = 0;
  void SetItemText(int id, const std::string& s);
  std::string GetItemText(int id);
  void SetCaption(const std::string& s);

  // Called by the user interface around the modal run.
  void BeginModal();
  bool open = false;
  int result = 0;
  std::function<void()> onClose;  // set by the toolkit while the dialog is open
  std::function<void()> onCaption;
};

// The single-line input dialog: template 32514, prompt 4091, edit 4090, OK and Cancel.
class TInputDialog : public TDialog {
 public:
  TInputDialog(TWindow* parent, const std::string& title, const std::string& prompt, const std::string& text,
               int bufferSize);
  void SetupWindow() override;
  void Ok() override;
  std::string Buffer;  // the text typed, cut to bufferSize - 1 bytes, after OK
  int BufferSize;
  enum : int { ID_PROMPT = 4091, ID_INPUT = 4090 };
};

// Reads a number as the dialogs of the system do: a signed 16-bit decimal integer, leading
// digits only, anything else 0. Values beyond the 16-bit range keep only their low 16 bits.
int16_t TexteEnEntier16(const std::string& s);
// The same, clamped to the 16-bit range instead of wrapped.
int16_t TexteEnEntier16Borne(const std::string& s);
// The same read as a signed 32-bit integer (an amount of money), clamped to that range.
int32_t TexteEnEntier32(const std::string& s);
// The whole text as a decimal integer, blanks around it allowed; false when it is not one or
// lies beyond 32 bits. For the fields that refuse what is not a number.
bool TexteEntier(const std::string& s, int32_t& valeur);
