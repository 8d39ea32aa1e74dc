// The operation dialog, run through the scripted user, and its two drawings.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstring>
#include <functional>
#include <memory>

#include "editor/bdmodale.h"
#include "platform/qt_dc.h"
#include "platform/qt_dialogue.h"
#include "support/atelier.h"

namespace {

// Runs the dialog on the record with a script acting while it is open; returns the result.
int Saisit(Atelier& a, ImageStruct& s, std::function<int(TBDModale&)> script) {
  TBDModale dlg(&a.fen(), "SAISIE_OPER", &s);
  a.ui().QueueDialog([&](TDialog& d) { return script(static_cast<TBDModale&>(d)); });
  return dlg.Execute();
}

int Ok(TBDModale& d) {
  d.Notify(IDOK, BN_CLICKED);
  return IDOK;
}

// Shown edits and enabled labels, in the order machine, set-up, production, price.
std::string Champs(TBDModale& d) {
  std::string s;
  for (int id : {ID_NUM_MACHINE, ID_TPS_REGLAGE, ID_TPS_PRODUCTION, ID_PRIX})
    s += d.Item(id)->IsVisible() ? 'E' : '-';
  s += ' ';
  for (int id : {ID_LIB_MACHINE, ID_LIB_REGLAGE, ID_LIB_PRODUCTION, ID_LIB_PRIX})
    s += d.Item(id)->IsEnabled() ? 'L' : '-';
  return s;
}

TEST(BDModale, PremiereCreationDUnPoste) {
  Atelier a;
  ASSERT_EQ(a.fen().imageCourante.couleur, -1);
  a.ui().QueueDialog([](TDialog& dd) {
    auto& d = static_cast<TBDModale&>(dd);
    EXPECT_EQ(d.Template.caption, "Saisie d'une opération");
    EXPECT_EQ(d.GetItemText(ID_NOM_OPER), "bidule");
    EXPECT_EQ(d.Item(ID_LISTE_MODELE)->Items, (std::vector<std::string>{"ENTREE", "MONTAGE", "OPERAT", "SORTIE"}));
    EXPECT_EQ(d.Item(ID_LISTE_MODELE)->GetSelIndex(), 3);
    EXPECT_EQ(d.Item(ID_LISTE_COULEUR)->GetCount(), 16);
    EXPECT_EQ(d.Item(ID_LISTE_COULEUR)->GetSelIndex(), JAUNE);
    EXPECT_EQ(Champs(d), "---E ---L");
    EXPECT_EQ(d.GetItemText(ID_PRIX), "0");
    // 20 right of and 30 below the main window's corner.
    WINDOWPLACEMENT wp;
    d.Parent->GetWindowPlacement(&wp);
    EXPECT_TRUE(d.HasPosition);
    EXPECT_EQ(d.Position, (POINT{wp.rcNormalPosition[0] + 20, wp.rcNormalPosition[1] + 30}));
    return IDCANCEL;
  });
  a.fen().WMCommand(32, 0);
  ASSERT_EQ(a.ui().dialogsSeen.size(), 1u);
  EXPECT_EQ(a.fen().etat, 0);
  // Cancelled, the record keeps its completion.
  const ImageStruct& s = a.fen().imageCourante;
  EXPECT_STREQ(s.nom, "bidule");
  EXPECT_EQ(s.couleur, JAUNE);
  EXPECT_EQ(s.modele, 3);
  EXPECT_EQ(s.type, 3);
}

TEST(BDModale, LeModeleDecideDesChampsMontres) {
  Atelier a;
  ImageStruct s{};
  struct Cas {
    int modele;
    const char* champs;
  } cas[] = {{2, "EEE- LLL-"}, {0, "---E ---L"}, {1, "EEE- LLL-"}, {3, "---E ---L"}};
  Saisit(a, s, [&](TBDModale& d) {
    for (const Cas& c : cas) {
      d.Item(ID_LISTE_MODELE)->UserSelect(c.modele);
      EXPECT_EQ(Champs(d), c.champs) << c.modele;
    }
    return IDCANCEL;
  });
}

TEST(BDModale, NombresLusCommeEntiers16Bits) {
  Atelier a;
  ImageStruct s = Operation("Tour", 3, 4, 5);
  struct Cas {
    int id;
    const char* texte;
    int16_t ImageStruct::*champ;
    int attendu;
  } cas[] = {
      {ID_NUM_MACHINE, "12a", &ImageStruct::numMachine, 12},
      {ID_TPS_REGLAGE, "-3", &ImageStruct::tpsReglage, -3},
      // Beyond the 16-bit range: held at the bound, not wrapped.
      {ID_TPS_PRODUCTION, "70000", &ImageStruct::tpsProduction, 32767},
      {ID_PRIX, "40000", &ImageStruct::prix, 32767},
      {ID_TPS_REGLAGE, "-40000", &ImageStruct::tpsReglage, -32768},
      {ID_PRIX, "", &ImageStruct::prix, 0},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(Saisit(a, s,
                     [&](TBDModale& d) {
                       d.Item(c.id)->UserSetText(c.texte);
                       return Ok(d);
                     }),
              IDOK);
    EXPECT_EQ(s.*c.champ, c.attendu) << c.texte;
  }
  // The hidden price of an operation station was read as well; the other fields stayed.
  EXPECT_EQ(s.numMachine, 12);
  EXPECT_EQ(s.type, 2);
  EXPECT_STREQ(s.nom, "Tour");
}

TEST(BDModale, LaCouleurSeuleEtLAnnulation) {
  Atelier a;
  ImageStruct s = Sortie("Vente", 400, VERT);
  const ImageStruct avant = s;
  Saisit(a, s, [](TBDModale& d) {
    d.Item(ID_LISTE_COULEUR)->UserSelect(BORDEAUX);
    return Ok(d);
  });
  EXPECT_EQ(s.couleur, BORDEAUX);
  s.couleur = avant.couleur;
  EXPECT_EQ(std::memcmp(&s, &avant, sizeof s), 0);

  // Cancel after changes leaves the record as it was.
  EXPECT_EQ(Saisit(a, s,
                   [](TBDModale& d) {
                     d.Item(ID_NOM_OPER)->UserSetText("Autre");
                     d.Item(ID_LISTE_MODELE)->UserSelect(0);
                     d.Notify(IDCANCEL, BN_CLICKED);
                     return IDCANCEL;
                   }),
            IDCANCEL);
  EXPECT_EQ(std::memcmp(&s, &avant, sizeof s), 0);

  // A colour outside the table selects nothing and is kept on OK.
  s.couleur = 20;
  Saisit(a, s, [](TBDModale& d) {
    EXPECT_EQ(d.Item(ID_LISTE_COULEUR)->GetSelIndex(), -1);
    return Ok(d);
  });
  EXPECT_EQ(s.couleur, 20);
}

TEST(BDModale, LeNomEstCoupeA29Octets) {
  Atelier a;
  ImageStruct s = Entree("E", 10);
  Saisit(a, s, [](TBDModale& d) {
    d.Item(ID_NOM_OPER)->UserSetText("abcdefghijklmnopqrstuvwxyzABCDEF");
    EXPECT_EQ(d.GetItemText(ID_NOM_OPER), "abcdefghijklmnopqrstuvwxyzABC");
    return Ok(d);
  });
  EXPECT_STREQ(s.nom, "abcdefghijklmnopqrstuvwxyzABC");
  // Cut between characters, never inside one.
  Saisit(a, s, [](TBDModale& d) {
    d.Item(ID_NOM_OPER)->UserSetText("abcdefghijklmnopqrstuvwxyzAB\xC3\xA9");
    return Ok(d);
  });
  EXPECT_STREQ(s.nom, "abcdefghijklmnopqrstuvwxyzAB");
}

TEST(BDModale, LApercuSeRepeintQuandOnQuitteUnChamp) {
  Atelier a;
  ImageStruct s = Operation("Tour", 3, 4, 5);
  Saisit(a, s, [](TBDModale& d) {
    TDlgItem* apercu = d.Item(ID_APERCU);
    EXPECT_TRUE(apercu->OwnerPaint);
    const int n0 = apercu->PaintRequests;
    d.Item(ID_NOM_OPER)->UserSetText("Tou");
    d.Item(ID_NOM_OPER)->UserSetText("To");
    EXPECT_EQ(apercu->PaintRequests, n0);
    d.Item(ID_NOM_OPER)->UserKillFocus();
    EXPECT_EQ(apercu->PaintRequests, n0 + 1);
    d.Item(ID_TPS_REGLAGE)->UserKillFocus();
    d.Item(ID_LISTE_COULEUR)->UserSelect(ROUGE);
    d.Item(ID_LISTE_MODELE)->UserSelect(1);
    EXPECT_EQ(apercu->PaintRequests, n0 + 4);
    return IDCANCEL;
  });
}

TEST(BDModale, DessinDesCouleursEtTailleDesItems) {
  Atelier a;
  ImageStruct s{};
  TBDModale d(&a.fen(), "SAISIE_OPER", &s);
  int w = 0, h = 0;
  d.MeasureItem(ID_LISTE_COULEUR, 13, w, h);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(w, 130);

  TBitmap b(40, 16, RGB(255, 255, 255));
  {
    TQtDC dc(b);
    d.DrawItem(ID_LISTE_COULEUR, VERT_FONCE, dc, RECT{0, 0, 40, 16}, false);
  }
  EXPECT_EQ(b.GetPixel(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(b.GetPixel(2, 2), TabCouleur[NOIR]);  // the outline, in the context's pen
  EXPECT_EQ(b.GetPixel(20, 8), TabCouleur[VERT_FONCE]);
  EXPECT_EQ(b.GetPixel(37, 13), TabCouleur[NOIR]);
  EXPECT_EQ(b.GetPixel(38, 14), RGB(255, 255, 255));
  EXPECT_EQ(b.GetPixel(3, 3), TabCouleur[VERT_FONCE]);
  {
    TQtDC dc(b);
    d.DrawItem(ID_LISTE_COULEUR, VERT_FONCE, dc, RECT{0, 0, 40, 16}, true);
  }
  // The focus: a dotted outline one pixel inside, its gaps in the (white) background colour.
  EXPECT_EQ(b.GetPixel(3, 3), TabCouleur[NOIR]);
  EXPECT_EQ(b.GetPixel(4, 3), RGB(255, 255, 255));
  EXPECT_EQ(b.GetPixel(5, 3), TabCouleur[NOIR]);
  EXPECT_EQ(b.GetPixel(20, 8), TabCouleur[VERT_FONCE]);
}

TEST(BDModale, ApercuDuPoste) {
  Atelier a;
  ImageStruct s = Operation("Tour", 3, 4, 5, BLEU);
  TBDModale d(&a.fen(), "SAISIE_OPER", &s);
  a.ui().QueueDialog([](TDialog&) { return IDCANCEL; });
  d.Execute();  // fills the fields
  d.Item(ID_LISTE_COULEUR)->UserSelect(ROUGE);
  const COLORREF fond = RGB(0, 0, 0);
  TBitmap b(110, 130, fond);
  {
    TQtDC dc(b);
    d.PaintItem(ID_APERCU, dc, RECT{0, 0, 110, 130});
  }
  // The frame is the static's own: the left and top edges and the last column and row stay.
  EXPECT_EQ(b.GetPixel(0, 0), fond);
  EXPECT_EQ(b.GetPixel(109, 129), fond);
  EXPECT_EQ(b.GetPixel(109, 5), fond);
  EXPECT_EQ(b.GetPixel(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(b.GetPixel(108, 128), RGB(255, 255, 255));
  // The station as the fields stand: the operation picture, 70 x 50 at (10, 10), in red.
  bool rouge = false, gris = false;
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 80; ++x) {
      rouge |= b.GetPixel(x, y) == TabCouleur[ROUGE];
      gris |= b.GetPixel(x, y) == TabCouleur[GRIS_CLAIR];
    }
  EXPECT_TRUE(rouge);
  EXPECT_TRUE(gris);
  EXPECT_EQ(b.GetPixel(85, 100), RGB(255, 255, 255));
}

}  // namespace

// Typed on the screen, a name longer than its 29 bytes shows what will be kept: the characters
// refused at the limit do not stay in the field (accents take two bytes).
TEST(BDModale, LeNomTapeMontreCeQuiSeraGarde) {
  Atelier a;
  ImageStruct s{};
  TBDModale dlg(&a.fen(), "SAISIE_OPER", &s);
  std::unique_ptr<QDialog> fen = kavqt::FenetreDialogue(dlg, nullptr);
  dlg.BeginModal();
  QLineEdit* nom = nullptr;
  for (QLineEdit* e : fen->findChildren<QLineEdit*>())
    if (e->text() == "bidule") nom = e;
  ASSERT_NE(nom, nullptr);
  nom->selectAll();
  for (QChar c : QString::fromUtf8("Matière première brute acier")) {
    QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(nom, &touche);
  }
  const std::string garde = "Matière première brute acie";  // 29 bytes
  EXPECT_EQ(nom->text().toStdString(), garde);
  dlg.Notify(IDOK, BN_CLICKED);
  EXPECT_EQ(std::string(s.nom), garde);
}
