#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>

#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/qt_peer.h"
#include "platform/saisie_simulee.h"
#include "platform/window.h"
#include "support/attente.h"
#include "support/ui_script.h"

namespace {

// A top-level window whose Paint fills everything it is asked to with blue and counts passes.
class Peinte : public TWindow {
 public:
  Peinte() : TWindow(nullptr, "essai") {
    Attr.W = 300;
    Attr.H = 200;
  }
  void GetWindowClass(TWindowClass& wc) override {
    TWindow::GetWindowClass(wc);
    wc.background = GetStockBrush(LTGRAY_BRUSH);
  }
  void Paint(TDC& dc, bool, const RECT& rc) override {
    ++passes;
    last = rc;
    TBrush bleu(RGB(0, 0, 255));
    RECT tout{-1000, -1000, 3000, 3000};
    if (bleuPartout) dc.FillRect(tout, &bleu);
  }
  void WMTimer(int id) override { timers.push_back(id); }
  int passes = 0;
  bool bleuPartout = false;
  RECT last{};
  std::vector<int> timers;
};

class Enfant : public TWindow {
 public:
  explicit Enfant(TWindow* p) : TWindow(p, "enfant") {
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_HSCROLL;
    Attr.X = 10;
    Attr.Y = 10;
    Attr.W = 150;
    Attr.H = 100;
    Scroller = new TScroller(this, 5, 5, 100, 0);
  }
  void Paint(TDC& dc, bool, const RECT&) override {
    // A mark at logical (50, 10): shifted on screen by the scroll offset.
    TBrush noir(RGB(0, 0, 0));
    RECT r{50, 10, 52, 12};
    dc.FillRect(r, &noir);
  }
};

const COLORREF GRIS = RGB(192, 192, 192), BLEU = RGB(0, 0, 255);

}  // namespace

TEST(Fenetre, RegionInvalideeEffaceePuisPeinteDansSaLimite) {
  Peinte w;
  ASSERT_TRUE(w.Create());
  w.UpdateWindow();
  RECT c = w.GetClientRect();
  ASSERT_GT(c.right, 100);
  ASSERT_GT(c.bottom, 100);
  EXPECT_EQ(w.Surface().GetPixel(5, 5), GRIS);  // erased with the class brush

  w.bleuPartout = true;
  int avant = w.passes;
  w.InvalidateRect({20, 30, 60, 50}, true);
  w.InvalidateRect({40, 40, 70, 60}, true);  // coalesced into one pass
  EXPECT_TRUE(w.HasPendingPaint());
  w.UpdateWindow();
  EXPECT_EQ(w.passes, avant + 1);
  EXPECT_EQ(w.Surface().GetPixel(20, 30), BLEU);
  EXPECT_EQ(w.Surface().GetPixel(69, 59), BLEU);
  EXPECT_EQ(w.Surface().GetPixel(19, 30), GRIS);  // clipped: outside stays
  EXPECT_EQ(w.Surface().GetPixel(70, 59), GRIS);
  EXPECT_EQ(w.Surface().GetPixel(20, 60), GRIS);
  EXPECT_FALSE(w.HasPendingPaint());
}

TEST(Fenetre, GetDCDessineHorsPaintSurLaSurface) {
  Peinte w;
  w.Create();
  w.UpdateWindow();
  TDC* dc = w.GetDC();
  ASSERT_NE(dc, nullptr);
  dc->SetPixel(33, 44, RGB(255, 0, 0));
  w.ReleaseDC(dc);
  EXPECT_EQ(w.Surface().GetPixel(33, 44), RGB(255, 0, 0));
}

TEST(Fenetre, DefilementDecaleLOrigineLogique) {
  Peinte w;
  w.Create();
  auto* e = new Enfant(&w);
  e->Create();
  e->UpdateWindow();
  EXPECT_EQ(e->Surface().GetPixel(50, 10), RGB(0, 0, 0));
  e->Scroller->ScrollTo(2, 0);  // 10 pixels
  e->UpdateWindow();
  EXPECT_EQ(e->Surface().GetPixel(40, 10), RGB(0, 0, 0));
  EXPECT_EQ(e->Surface().GetPixel(50, 10), RGB(255, 255, 255));
  // GetDC applies the same offset.
  TDC* dc = e->GetDC();
  dc->SetPixel(60, 20, RGB(0, 255, 0));
  e->ReleaseDC(dc);
  EXPECT_EQ(e->Surface().GetPixel(50, 20), RGB(0, 255, 0));
  // Positions are clamped to the range.
  e->Scroller->ScrollTo(500, 3);
  EXPECT_EQ(e->Scroller->XPos, 100);
  EXPECT_EQ(e->Scroller->YPos, 0);
}

TEST(Fenetre, MinuterieLivreSonIdentifiant) {
  Peinte w;
  w.Create();
  w.SetTimer(10, 5);
  EXPECT_EQ(w.TimerPeriod(10), 5);
  ASSERT_TRUE(AttendJusqua([&w] { return w.timers.size() >= 2; })) << "fewer than two timer events";
  EXPECT_EQ(w.timers[0], 10);
  w.KillTimer(10);
  EXPECT_FALSE(w.HasTimer(10));
}

TEST(Fenetre, EnfantsCreesAvecLeParentEtPlacement) {
  Peinte w;
  auto* e = new Enfant(&w);
  w.Create();
  EXPECT_TRUE(e->IsCreated());
  EXPECT_TRUE(e->IsWindowVisible());
  WINDOWPLACEMENT wp;
  e->GetWindowPlacement(&wp);
  EXPECT_EQ(wp.length, 22);
  EXPECT_EQ(wp.showCmd, SW_SHOWNORMAL);
  EXPECT_EQ(wp.rcNormalPosition[0], 10);
  EXPECT_EQ(wp.rcNormalPosition[3], 110);
  e->Show(SW_HIDE);
  e->GetWindowPlacement(&wp);
  EXPECT_EQ(wp.showCmd, SW_HIDE);
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition[0] = 40;
  wp.rcNormalPosition[2] = 240;
  e->SetWindowPlacement(&wp);
  EXPECT_TRUE(e->IsWindowVisible());
  EXPECT_EQ(e->GetWindowRect().left, 40);
  EXPECT_EQ(e->GetWindowRect().right, 240);
}

TEST(Fenetre, CommandesParTableEtBoutons) {
  struct Cible : TWindow {
    Cible() : TWindow(nullptr, "c") {}
    void Un() { recus.push_back(1); }
    void Deux() { recus.push_back(2); }
    void WMCommand(int id, int code) override {
      static const TMessageMap<Cible> map = {{101, &Cible::Un}, {102, &Cible::Deux}};
      if (!map.Dispatch(this, id)) inconnus.push_back(id);
      codes.push_back(code);
    }
    std::vector<int> recus, inconnus, codes;
  } w;
  auto* b = new TButton(&w, 102, "OK", 5, 5, 40, 20);
  w.Create();
  w.WMCommand(101, 0);
  w.WMCommand(999, 0);
  b->WMLButtonDown(3, 3, MK_LBUTTON);
  b->WMLButtonUp(3, 3, 0);
  b->WMLButtonDown(3, 3, MK_LBUTTON);
  b->WMLButtonUp(100, 3, 0);  // released outside: no click
  EXPECT_EQ(w.recus, (std::vector<int>{1, 2}));
  EXPECT_EQ(w.inconnus, (std::vector<int>{999}));
}

TEST(ScriptedUi, EnregistreBoitesEtBipsEtRendLaReponse) {
  TScriptedUi& ui = ScriptedUi();
  ui.QueueAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "Texte ?", "Titre", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "Encore", "T2", MB_OK | MB_ICONSTOP), IDOK);  // nothing queued
  MessageBeep(0);
  MessageBeep(-1);
  MessageBeep(-1);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "Texte ?");
  EXPECT_EQ(ui.boxes[0].caption, "Titre");
  EXPECT_EQ(ui.boxes[0].icon, (unsigned)MB_ICONQUESTION);
  EXPECT_EQ(ui.boxes[0].buttons, (unsigned)MB_OKCANCEL);
  EXPECT_EQ(ui.boxes[1].icon, (unsigned)MB_ICONSTOP);
  EXPECT_EQ(ui.BeepCount(0), 1);
  EXPECT_EQ(ui.BeepCount(-1), 2);
}

TEST(ScriptedUi, DialogueDeSaisie) {
  TScriptedUi& ui = ScriptedUi();
  ui.QueueInput("123456789012");
  TInputDialog d(nullptr, " P : achat", "Saisissez un nombre : ", "0", 10);
  EXPECT_EQ(d.Execute(), IDOK);
  EXPECT_EQ(d.Buffer, "123456789");  // the buffer holds 9 characters and the zero
  ASSERT_EQ(ui.dialogsSeen.size(), 1u);
  EXPECT_EQ(ui.dialogsSeen[0].caption, " P : achat");
  EXPECT_EQ(d.GetItemText(TInputDialog::ID_PROMPT), "Saisissez un nombre : ");

  ui.QueueInputCancel();
  TInputDialog d2(nullptr, "t", "p", "7", 10);
  EXPECT_EQ(d2.Execute(), IDCANCEL);
  TInputDialog d3(nullptr, "t", "p", "7", 10);
  EXPECT_EQ(d3.Execute(), IDCANCEL);  // nothing queued: cancelled
}

TEST(Nombres, LectureDesSaisies) {
  struct Cas {
    const char* texte;
    int enroule, borne;
  } cas[] = {{"12", 12, 12},           {"  -7x", -7, -7},        {"abc", 0, 0}, {"", 0, 0}, {"40000", -25536, 32767},
             {"50000", -15536, 32767}, {"-40000", 25536, -32768}};
  for (auto& c : cas) {
    EXPECT_EQ(TexteEnEntier16(c.texte), c.enroule) << c.texte;
    EXPECT_EQ(TexteEnEntier16Borne(c.texte), c.borne) << c.texte;
  }
  EXPECT_EQ(TexteEnEntier16Borne("99999999999999999999"), 32767);
  // Amounts of money: whole up to 32 bits, clamped beyond.
  EXPECT_EQ(TexteEnEntier32("50000"), 50000);
  EXPECT_EQ(TexteEnEntier32(" -123456789FF"), -123456789);
  EXPECT_EQ(TexteEnEntier32("abc"), 0);
  EXPECT_EQ(TexteEnEntier32("99999999999999999999"), INT32_MAX);
  EXPECT_EQ(TexteEnEntier32("-99999999999999999999"), INT32_MIN);
}

// The strict reading of the fields that refuse what is not a number.
TEST(Nombres, TexteEntierOuRefus) {
  const struct {
    const char* texte;
    bool nombre;
    int32_t valeur;
  } cas[] = {{"12", true, 12},
             {" 4800 ", true, 4800},
             {"+7", true, 7},
             {"-3", true, -3},
             {"2147483647", true, INT32_MAX},
             {"", false, 0},
             {"   ", false, 0},
             {"abc", false, 0},
             {"12abc", false, 0},
             {"1.5", false, 0},
             {"1 2", false, 0},
             {"+", false, 0},
             {"+-5", false, 0},
             {"--5", false, 0},
             {"2147483648", false, 0}};
  for (const auto& c : cas) {
    int32_t v = -99;
    EXPECT_EQ(TexteEntier(c.texte, v), c.nombre) << c.texte;
    EXPECT_EQ(v, c.nombre ? c.valeur : -99) << c.texte;  // untouched when refused
  }
}

// Radio buttons group as the template marks them: a group begins at a control marked WS_GROUP;
// a click chooses in its own group only, and Tab's stop in a group is its checked button.
TEST(Dialogue, GroupesDeBoutonsRadioSelonLeModele) {
  using K = TControlKind;
  const TDialogTemplate t{"groupes",
                          0,
                          0,
                          100,
                          100,
                          {{10, K::RadioButton, "a", 0, 0, 10, 10, WS_GROUP | WS_TABSTOP},
                           {11, K::RadioButton, "b", 0, 0, 10, 10, 0},
                           {20, K::RadioButton, "c", 0, 0, 10, 10, WS_GROUP | WS_TABSTOP},
                           {21, K::RadioButton, "d", 0, 0, 10, 10, 0},
                           {30, K::Edit, "", 0, 0, 10, 10, WS_GROUP | WS_TABSTOP}}};
  TDialog d(nullptr, t);
  auto ids = [&](int id) {
    std::vector<int> v;
    for (TDlgItem* r : d.GroupeRadio(d.Item(id))) v.push_back(r->Id);
    return v;
  };
  EXPECT_EQ(ids(11), (std::vector<int>{10, 11}));
  EXPECT_EQ(ids(20), (std::vector<int>{20, 21}));
  EXPECT_TRUE(ids(30).empty());
  d.Item(10)->UserClick();
  d.Item(21)->UserClick();
  EXPECT_TRUE(d.Item(10)->GetCheck());
  EXPECT_TRUE(d.Item(21)->GetCheck());
  d.Item(11)->UserClick();
  EXPECT_FALSE(d.Item(10)->GetCheck());
  EXPECT_TRUE(d.Item(21)->GetCheck());
  EXPECT_EQ(d.ArretDuGroupe(d.Item(10)), d.Item(11));
  EXPECT_EQ(d.ArretDuGroupe(d.Item(20)), d.Item(21));
  // A checked button that cannot take the focus leaves the stop to the first that can.
  d.Item(21)->Enable(false);
  EXPECT_EQ(d.ArretDuGroupe(d.Item(20)), d.Item(20));
}

// The frames' style keeps the bar it drew under a title and puts it back under the next one:
// what it puts back must be, to the pixel, what the toolkit's style draws at that place over
// those pixels, in every look (active or not, a box under the pointer or pressed), whether the
// bar is drawn for the first time or taken back.
TEST(Fenetre, LaBarreDeTitreGardeeEstCelleQueLeStyleDessine) {
  QStyle* cadre = kavqt::StyleCadre(false);
  const QStyle* base = static_cast<QProxyStyle*>(cadre)->baseStyle();
  QWidget sansTitre;  // an empty title: only the bar is drawn
  auto fond = [] {
    QImage im(320, 90, QImage::Format_RGB32);
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) im.setPixel(x, y, qRgb((x * 7) & 255, (y * 11) & 255, (x + y) & 255));
    return im;
  };
  struct Aspect {
    QStyle::State etat;
    Qt::WindowStates fenetre;
    QStyle::SubControls actives;
  };
  const Aspect aspects[] = {
      {QStyle::State_Active, Qt::WindowActive, QStyle::SC_None},
      {QStyle::State_None, Qt::WindowNoState, QStyle::SC_None},
      {QStyle::State_Active | QStyle::State_MouseOver, Qt::WindowActive, QStyle::SC_TitleBarMinButton},
      {QStyle::State_Active | QStyle::State_Sunken, Qt::WindowActive, QStyle::SC_TitleBarMaxButton},
  };
  for (int tour = 0; tour < 2; ++tour)
    for (const Aspect& a : aspects) {
      QStyleOptionTitleBar opt;
      opt.initFrom(&sansTitre);
      opt.rect = QRect(0, 0, 200, 21);
      opt.state = a.etat;
      opt.titleBarState = int(a.fenetre);
      opt.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
      opt.subControls = QStyle::SC_All;
      opt.activeSubControls = a.actives;
      QImage attendu = fond(), obtenu = fond();
      {
        QPainter p(&attendu);
        p.translate(37, 29);
        base->drawComplexControl(QStyle::CC_TitleBar, &opt, &p, &sansTitre);
      }
      {
        QPainter p(&obtenu);
        p.translate(37, 29);
        cadre->drawComplexControl(QStyle::CC_TitleBar, &opt, &p, &sansTitre);
      }
      EXPECT_EQ(obtenu, attendu) << "tour " << tour << ", aspect " << (&a - aspects);
    }
}

// Bars that hide when there is nothing to scroll must settle even for a window whose content
// fits only when a bar is shown: showing the bar takes the range away, hiding it brings the
// range back. Each size asks again, from inside the layout the bar's change started.
TEST(Fenetre, BarresMasqueesSansPlageSeStabilisent) {
  struct Bascule : TWindow {
    explicit Bascule(TWindow* p) : TWindow(p, "bascule") {
      Attr.Style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
      Attr.X = 0;
      Attr.Y = 0;
      Attr.W = 200;
      Attr.H = 150;
      Scroller = new TScroller(this, 5, 5, 0, 0);
      Scroller->MasqueSansPlage = true;
    }
    void WMSize(int, int w, int h) override {
      ++tailles;
      // Something to scroll sideways only while the whole height is free, and upwards only
      // while the whole width is: each bar takes away its own reason to be.
      if (Scroller) Scroller->SetRange(h >= 150 ? 10 : 0, w >= 200 ? 10 : 0);
    }
    int tailles = 0;
  };
  Peinte w;
  w.Create();
  auto* b = new Bascule(&w);
  b->Create();
  w.Show(SW_SHOWNORMAL);
  b->MoveWindow(0, 0, 200, 150, true);
  TraiteEvenementsEnAttente();
  // Settled after a few sizes, not a stack's worth; and a bar with a range is never hidden.
  EXPECT_LT(b->tailles, 40);
  auto* box = b->peer->box;
  ASSERT_TRUE(box && box->hbar && box->vbar);
  if (b->Scroller->XRange > 0) {
    EXPECT_TRUE(box->hbar->isVisibleTo(box));
  }
  if (b->Scroller->YRange > 0) {
    EXPECT_TRUE(box->vbar->isVisibleTo(box));
  }
  // The client area is what the bars leave.
  const RECT rc = b->GetClientRect();
  EXPECT_EQ(rc.right, 200 - (box->vbar->isVisibleTo(box) ? kavqt::EPAISSEUR_BARRE : 0));
  EXPECT_EQ(rc.bottom, 150 - (box->hbar->isVisibleTo(box) ? kavqt::EPAISSEUR_BARRE : 0));
}
