// The lot dialogs, run by the scripted user: what they show, what they write into the record and
// the result they give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "planning/bdlot.h"
#include "platform/dialog.h"
#include "programme/lots.h"

namespace {

const char* const kAvec = "Lot de production AVEC réglage : la durée du lot tient compte de la durée de réglage";
const char* const kSans = "Lot de production SANS réglage ";
const char* const kACliquer = "d'un lot de contrainte (à cliquer en sortie de boite de dialogue)";

// The cast is to a reference, so a dialog that is no TBDLot throws std::bad_cast instead of giving
// a null to follow.
std::string Message(TDialog& d) { return dynamic_cast<TBDLot&>(d).pMessage->GetText(); }

std::vector<std::string> Liste(TDialog& d, int id) { return d.Item(id)->Items; }

class BDLotTest : public ProgTest {
 protected:
  // Runs a dialog with a script; the script's checks run while it is open.
  int Prod(LotStruct& ls, std::function<void(TDialog&)> script, TEvent* ev = nullptr) {
    // The script is queued before the dialog runs, because the Execute call returns only once the
    // dialog is over. The IDCANCEL returned here counts only when the script leaves the dialog
    // open: after an accepted OK the caller still gets the dialog's own result.
    a.ui().QueueDialog([script](TDialog& d) {
      script(d);
      return (int)IDCANCEL;
    });
    return ExecuteLotProd(&prog(), ls, a.fen().listeImage, ev);
  }
  int Transfert(LotStruct& ls, std::function<void(TDialog&)> script, TEvent* ev = nullptr) {
    a.ui().QueueDialog([script](TDialog& d) {
      script(d);
      return (int)IDCANCEL;
    });
    return ExecuteLotTransfert(&prog(), ls, a.fen().listeLiaison, ev);
  }
  int Matiere(LotStruct& ls, std::function<void(TDialog&)> script, TEvent* ev = nullptr) {
    a.ui().QueueDialog([script](TDialog& d) {
      script(d);
      return (int)IDCANCEL;
    });
    return ExecuteLotMatiere(&prog(), ls, a.fen().listeImage, ev);
  }
  // The main window's creation records start so.
  static LotStruct Neuf(int typeLot) {
    // Fields not set here keep LotStruct's own defaults; the tests rely on a size of 0, an instant
    // of 0 and no station or link chosen.
    LotStruct ls;
    ls.typeLot = (int16_t)typeLot;
    ls.typeEvent = EVENT_INSTANT;
    ls.automatique = typeLot == LOT_TRANSFERT ? 1 : 0;
    return ls;
  }
};

// Sends what a click on OK sends. The dialog may refuse it and stay open, so a script that cares
// asks IsOpen afterwards.
void Ok(TDialog& d) { d.Notify(IDOK, BN_CLICKED); }

}  // namespace

TEST_F(BDLotTest, ExplicationEtChampsSelonLaCondition) {
  LotStruct ls = Neuf(LOT_PROD);
  const LotStruct avant = ls;
  int r = Prod(ls, [](TDialog& d) {
    EXPECT_EQ(d.Template.caption, "Lot de Production");
    EXPECT_EQ(Liste(d, ID_LOT_LISTE_PROD), (std::vector<std::string>{"Tour", "Fraise"}));
    EXPECT_EQ(d.Item(ID_LOT_LISTE_PROD)->GetSelIndex(), -1);
    EXPECT_FALSE(d.Item(ID_LOT_BOUT_MODIF)->IsVisible());  // nothing to change on a new lot
    EXPECT_EQ(d.Item(EVENT_INSTANT)->GetCheck(), 1);
    EXPECT_EQ(Message(d), std::string(kSans) + "\n\nlancement du lot :\n  à l'instant 0 minutes");

    // The two clicks change separate halves of the message: the box its first sentence, the radio
    // button the launch condition. The end of a lot needs neither a minute nor a count of pieces,
    // so both fields are disabled.
    d.Item(ID_LOT_AVEC_REGLAGE)->UserClick();
    d.Item(EVENT_LOT_FINI)->UserClick();
    EXPECT_EQ(Message(d), std::string(kAvec) + "\n\nlancement du lot :\n  à la fin " + kACliquer);
    EXPECT_FALSE(d.Item(ID_LOT_T)->IsEnabled());
    EXPECT_FALSE(d.Item(ID_LOT_NB_PIECES)->IsEnabled());

    d.Item(EVENT_INSTANT)->UserClick();
    d.Item(ID_LOT_T)->UserSetText("120");
    EXPECT_EQ(Message(d), std::string(kAvec) + "\n\nlancement du lot :\n  à l'instant 120 minutes");
    EXPECT_TRUE(d.Item(ID_LOT_T)->IsEnabled());
    EXPECT_FALSE(d.Item(ID_LOT_NB_PIECES)->IsEnabled());

    // Text that is no number is shown as typed.
    d.Item(EVENT_LOT_N_FINIES)->UserClick();
    d.Item(ID_LOT_NB_PIECES)->UserSetText("trois");
    // UserClick toggles a check box, so this second click takes the setting time off again and the
    // message goes back to kSans.
    d.Item(ID_LOT_AVEC_REGLAGE)->UserClick();
    EXPECT_EQ(Message(d), std::string(kSans) + "\n\nlancement du lot :\n  après trois pièces " + kACliquer);
    EXPECT_FALSE(d.Item(ID_LOT_T)->IsEnabled());
    EXPECT_TRUE(d.Item(ID_LOT_NB_PIECES)->IsEnabled());
    d.Notify(IDCANCEL, BN_CLICKED);
  });
  // Cancel leaves the record as it was.
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(ls.typeEvent, avant.typeEvent);
  EXPECT_EQ(ls.instant, avant.instant);
  EXPECT_EQ(ls.avecReglage, avant.avecReglage);

  // The raw-material dialog has no comment; the transfer dialog tells its mode.
  LotStruct lm = Neuf(LOT_MATIERE);
  Matiere(lm, [](TDialog& d) {
    EXPECT_EQ(Liste(d, ID_LOT_LISTE_MATIERE), (std::vector<std::string>{"Acier"}));
    EXPECT_EQ(Message(d), "\n\nlancement du lot :\n  à l'instant 0 minutes");
  });
  LotStruct lt = Neuf(LOT_TRANSFERT);
  Transfert(lt, [](TDialog& d) {
    EXPECT_EQ(Liste(d, ID_LOT_LISTE_TRANSFERT),
              (std::vector<std::string>{"Acier -> Tour", "Tour -> Fraise", "Fraise -> Vente"}));
    EXPECT_EQ(d.Item(ID_LOT_AUTOMATIQUE)->GetCheck(), 1);  // the record's first use
    // The 40 counts bytes, not letters: the è of "dès" takes two in UTF-8, so 39 characters are
    // compared. Another length could cut a letter in half.
    EXPECT_EQ(Message(d).substr(0, 40), "Lot de Transfert AUTOMATIQUE : dès qu'u");
    d.Item(ID_LOT_AUTOMATIQUE)->UserClick();
    EXPECT_EQ(Message(d),
              "Lot de Transfert NON-AUTOMATIQUE : les pièces sont transférées  par paquet\n\n"
              "lancement du lot :\n  à l'instant 0 minutes");
  });
}

TEST_F(BDLotTest, LeRecordGardeLesValeursDUneCreationALAutre) {
  LotStruct ls = Neuf(LOT_TRANSFERT);
  int r = Transfert(ls, [](TDialog& d) {
    // Row 1 is "Tour -> Fraise", the link l2 that the record must hold after OK; rows follow the
    // order of the links' list.
    d.Item(ID_LOT_LISTE_TRANSFERT)->UserSelect(1);
    d.Item(ID_LOT_TAILLE)->UserSetText("5");
    d.Item(ID_LOT_T)->UserSetText("30");
    d.Item(ID_LOT_AUTOMATIQUE)->UserClick();
    Ok(d);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(ls.typeLot, LOT_TRANSFERT);
  EXPECT_EQ(ls.pTransfert, l2);
  EXPECT_EQ(ls.taille, 5);
  EXPECT_EQ(ls.instant, 30);
  EXPECT_EQ(ls.typeEvent, EVENT_INSTANT);
  EXPECT_EQ(ls.automatique, 0);
  // The next creation opens on them.
  Transfert(ls, [](TDialog& d) {
    EXPECT_EQ(d.Item(ID_LOT_LISTE_TRANSFERT)->GetSelIndex(), 1);
    EXPECT_EQ(d.GetItemText(ID_LOT_TAILLE), "5");
    EXPECT_EQ(d.GetItemText(ID_LOT_T), "30");
    // Nobody typed a count of pieces in the first dialog, so the field shows the record's 0.
    EXPECT_EQ(d.GetItemText(ID_LOT_NB_PIECES), "0");
    EXPECT_EQ(d.Item(ID_LOT_AUTOMATIQUE)->GetCheck(), 0);
  });
  // And the programme makes the lot from the record.
  prog().Ajoute(&ls);
  // The programme builds the lot from the record alone, with no dialog open, and leaves it
  // selected, which is how the next check finds it.
  ASSERT_EQ(programme().listeTransfert.nbNoeud(), 1);
  EXPECT_EQ(Texte(prog().pLotSelect),
            "transfert non-automatique de Tour à Fraise (taille = 5) ---  Lancement à l'instant 30  ==> 30 / 37 mn");
}

// In a modification, OK gives BD_LOT_CONTRAINTE_GARDEE unless a constraint lot still has to be
// picked: when the launch goes from an instant to the end of a lot, or when the constraint button
// is pressed. Those cases give 1, the value of IDOK, as a creation does. Going from "lot fini" to
// "N pieces" keeps the lot already known, so nothing is left to pick.
TEST_F(BDLotTest, CodesDeRetourEnModification) {
  TLot* c = AInstant(programme(), RecProd(fraise, 5, 1), 100);
  TEInstant instant(nullptr, 40);
  TELotFini fini(c);
  struct Cas {
    const char* nom;
    TEvent* ancien;  // null: creation
    int condition;   // radio clicked, 0 for none
    int bouton;      // OK or "Modification lot de contrainte"
    int resultat;
  } cas[] = {
      {"instant -> lot fini", &instant, EVENT_LOT_FINI, IDOK, 1},
      {"instant -> instant", &instant, EVENT_INSTANT, IDOK, BD_LOT_CONTRAINTE_GARDEE},
      {"lot fini -> N pieces", &fini, EVENT_LOT_N_FINIES, IDOK, BD_LOT_CONTRAINTE_GARDEE},
      {"lot fini -> instant", &fini, EVENT_INSTANT, IDOK, BD_LOT_CONTRAINTE_GARDEE},
      {"lot fini, nouvelle contrainte", &fini, 0, ID_LOT_BOUT_MODIF, 1},
      {"instant, bouton de contrainte", &instant, EVENT_INSTANT, ID_LOT_BOUT_MODIF, 1},
      {"creation, lot fini", nullptr, EVENT_LOT_FINI, IDOK, 1},
  };
  for (const Cas& k : cas) {
    LotStruct ls = RecProd(tour, 3);
    // The record has to open on the same condition as the event being modified, since the radio
    // buttons are set from the record; a creation starts at an instant.
    ls.typeEvent = k.ancien ? (int16_t)k.ancien->GetEventStruct().typeEvent : (int16_t)EVENT_INSTANT;
    int r = Prod(
        ls,
        [&](TDialog& d) {
          EXPECT_EQ(d.Item(ID_LOT_BOUT_MODIF)->IsVisible(), k.ancien != nullptr) << k.nom;
          if (k.condition) d.Item(k.condition)->UserClick();
          d.Notify(k.bouton, BN_CLICKED);
        },
        k.ancien);
    EXPECT_EQ(r, k.resultat) << k.nom;
    // A row with condition 0 clicks no radio button, so the old event's type must come back. Such
    // a row needs an ancien, since this line follows the pointer.
    EXPECT_EQ(ls.typeEvent, k.condition ? k.condition : k.ancien->GetEventStruct().typeEvent) << k.nom;
    EXPECT_EQ(ls.pPoste, tour) << k.nom;
  }
}

TEST_F(BDLotTest, ExplicationDUnLotModifie) {
  TLot* c = AInstant(programme(), RecProd(fraise, 5, 1), 100);
  TELotFini fini(c);
  TEInstant instant(nullptr, 40);
  LotStruct ls = RecProd(tour, 3);
  ls.typeEvent = EVENT_LOT_FINI;
  Prod(
      ls,
      [](TDialog& d) {
        // When the event already has its lot, the message names that lot and its launch minute,
        // 100, in place of the "à cliquer" words of a creation.
        EXPECT_EQ(Message(d),
                  std::string(kSans) + "\n\nlancement du lot :\n  à la fin du lot de production  Fraise (100 mn)");
      },
      &fini);
  // A lot launched at an instant names no lot yet.
  ls.typeEvent = EVENT_INSTANT;
  Prod(
      ls,
      [](TDialog& d) {
        d.Item(EVENT_LOT_FINI)->UserClick();
        EXPECT_EQ(Message(d), std::string(kSans) + "\n\nlancement du lot :\n  à la fin ");
      },
      &instant);
}

TEST_F(BDLotTest, TailleNulleEtChoixManquant) {
  // Transfer of size 0: confirmed it is made, refused the dialog stays open with its values.
  for (int reponse : {IDOK, IDCANCEL}) {
    // Each round starts from a new record. Clear comes before the answer is queued, so boxes holds
    // this round's question only.
    LotStruct ls = Neuf(LOT_TRANSFERT);
    a.ui().Clear();
    a.ui().QueueAnswer(reponse);
    bool ouvert = false;
    int r = Transfert(ls, [&](TDialog& d) {
      d.Item(ID_LOT_LISTE_TRANSFERT)->UserSelect(0);
      Ok(d);
      // Read inside the script, right after OK: once the dialog has returned, the refused case
      // shows only the IDCANCEL of the helper's script.
      ouvert = d.IsOpen();
      EXPECT_EQ(d.Item(ID_LOT_LISTE_TRANSFERT)->GetSelIndex(), 0);
    });
    ASSERT_EQ(a.ui().boxes.size(), 1u);
    EXPECT_EQ(a.ui().boxes[0].text,
              "Confirmer la création d'un lot de taille nulle ?\n ( permet de rendre le transfert non-automatique)");
    EXPECT_EQ(a.ui().boxes[0].caption, " Création d'un lot de transfert");
    EXPECT_EQ(a.ui().boxes[0].icon, (unsigned)MB_ICONQUESTION);
    EXPECT_EQ(ouvert, reponse == IDCANCEL);
    EXPECT_EQ(r, reponse == IDOK ? IDOK : IDCANCEL);
  }
  // Production: the same question with its own words.
  LotStruct lp = Neuf(LOT_PROD);
  a.ui().Clear();
  // No answer is queued this time, and the result is still IDOK: the scripted user says yes to a
  // question it has no answer for.
  EXPECT_EQ(Prod(lp,
                 [](TDialog& d) {
                   d.Item(ID_LOT_LISTE_PROD)->UserSelect(1);
                   Ok(d);
                 }),
            IDOK);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text,
            "Confirmer la création d'un lot de taille nulle ?\n ( permet de lancer le réglage)");
  EXPECT_EQ(a.ui().boxes[0].caption, " Création d'un lot de production");
  EXPECT_EQ(lp.pPoste, fraise);

  // Raw material of size 0: dropped like a cancel, without a question.
  LotStruct lm = Neuf(LOT_MATIERE);
  a.ui().Clear();
  // The result is that of a cancel, but pEntree has been written all the same. A caller must
  // therefore go by the result and not by what the record holds.
  EXPECT_EQ(Matiere(lm,
                    [](TDialog& d) {
                      d.Item(ID_LOT_LISTE_MATIERE)->UserSelect(0);
                      Ok(d);
                    }),
            IDCANCEL);
  EXPECT_TRUE(a.ui().boxes.empty());
  EXPECT_EQ(lm.pEntree, acier);

  // No station chosen: the dialog stays open and says what is missing; the record keeps what was
  // read.
  LotStruct ls = Neuf(LOT_PROD);
  // Set beforehand so that the null found at the end is known to come from the dialog and not from
  // a new record.
  ls.pPoste = fraise;
  a.ui().Clear();
  EXPECT_EQ(Prod(ls,
                 [](TDialog& d) {
                   d.Item(ID_LOT_LISTE_PROD)->UserSelect(-1);
                   // Numbers are read from their leading digits: "7x" gives 7, and "deux", which
                   // has none, gives 0. The size is not 0, so the question about an empty lot
                   // stays out of the way.
                   d.Item(ID_LOT_TAILLE)->UserSetText("7x");
                   d.Item(EVENT_LOT_N_FINIES)->UserClick();
                   d.Item(ID_LOT_NB_PIECES)->UserSetText("deux");
                   Ok(d);
                   EXPECT_TRUE(d.IsOpen());
                   d.Notify(IDCANCEL, BN_CLICKED);
                 }),
            IDCANCEL);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text, "Choisissez un poste de production dans la liste");
  EXPECT_EQ(a.ui().boxes[0].caption, " Création d'un lot de production");
  EXPECT_EQ(a.ui().boxes[0].icon, (unsigned)MB_ICONEXCLAMATION);
  // The refused OK had already copied the fields into the record, and the cancel after it undoes
  // nothing. Only a cancel without an earlier OK leaves the record as it was.
  EXPECT_EQ(ls.pPoste, nullptr);
  EXPECT_EQ(ls.taille, 7);
  EXPECT_EQ(ls.nbPieces, 0);
  EXPECT_EQ(ls.typeEvent, EVENT_LOT_N_FINIES);
  EXPECT_EQ(ls.typeLot, LOT_PROD);
}

// OK with nothing chosen in the list, in each dialog, creating or modifying: the dialog stays open
// with the box that says what to choose; choosing then gives OK.
TEST_F(BDLotTest, RienDeChoisiGardeLeDialogueOuvert) {
  // Supplies the event that turns the last case into a modification; its launch is at an instant.
  TLot* existant = AInstant(programme(), RecProd(fraise, 2), 10);
  struct Cas {
    int typeLot, idListe;
    bool modification;
    const char *texte, *titre;
  } cas[] = {
      {LOT_PROD, ID_LOT_LISTE_PROD, false, "Choisissez un poste de production dans la liste",
       " Création d'un lot de production"},
      {LOT_TRANSFERT, ID_LOT_LISTE_TRANSFERT, false, "Choisissez un transfert dans la liste",
       " Création d'un lot de transfert"},
      {LOT_MATIERE, ID_LOT_LISTE_MATIERE, false, "Choisissez un poste d'achat dans la liste",
       " Création d'un lot de matière première"},
      {LOT_PROD, ID_LOT_LISTE_PROD, true, "Choisissez un poste de production dans la liste", " Modification de lot "},
  };
  for (const Cas& c : cas) {
    LotStruct ls = Neuf(c.typeLot);
    // With a size of 0 the second OK would bring up another box, or drop the raw material as a
    // cancel, and the checks on the single box and the result would fail.
    ls.taille = 3;
    a.ui().Clear();
    bool ouvert = false;
    a.ui().QueueDialog([&](TDialog& d) {
      // Both tries happen in one open dialog: the first OK finds no choice and is refused, the
      // second finds entry 0 and closes it.
      d.Item(c.idListe)->UserSelect(-1);
      Ok(d);
      ouvert = d.IsOpen();
      d.Item(c.idListe)->UserSelect(0);
      Ok(d);
      return (int)IDCANCEL;
    });
    TEvent* ev = c.modification ? existant->GetEvent() : nullptr;
    // Each row matches one of the three tests below. The starting IDCANCEL makes a row of another
    // type fail the check on the result.
    int r = IDCANCEL;
    if (c.typeLot == LOT_PROD) r = ExecuteLotProd(&prog(), ls, a.fen().listeImage, ev);
    if (c.typeLot == LOT_TRANSFERT) r = ExecuteLotTransfert(&prog(), ls, a.fen().listeLiaison, ev);
    if (c.typeLot == LOT_MATIERE) r = ExecuteLotMatiere(&prog(), ls, a.fen().listeImage, ev);
    EXPECT_TRUE(ouvert) << c.texte;
    // The modification keeps its launch at an instant, so it gives BD_LOT_CONTRAINTE_GARDEE where
    // a creation gives IDOK.
    EXPECT_EQ(r, c.modification ? (int)BD_LOT_CONTRAINTE_GARDEE : (int)IDOK) << c.texte;
    ASSERT_EQ(a.ui().boxes.size(), 1u) << c.texte;
    EXPECT_EQ(a.ui().boxes[0].text, c.texte);
    EXPECT_EQ(a.ui().boxes[0].caption, c.titre);
    EXPECT_EQ(a.ui().boxes[0].buttons, (unsigned)MB_OK);
  }
}

// Numbers beyond 16 bits are held at the bound: wrapped, 40000 pieces would be a negative size
// (a transfer lot taking pieces back) and the instant 70000 the instant 4464.
TEST_F(BDLotTest, NombresHorsDes16BitsTenusALaBorne) {
  // The bounds are those of int16_t, -32768 to 32767. Wrapped, -40000 would turn into 25536, a
  // positive size; 120 lies inside and must come through unchanged.
  const struct {
    const char* tape;
    int16_t lu;
  } cas[] = {{"40000", 32767}, {"70000", 32767}, {"-40000", -32768}, {"120", 120}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.tape);
    LotStruct ls = Neuf(LOT_TRANSFERT);
    int r = Transfert(ls, [&](TDialog& d) {
      d.Item(ID_LOT_LISTE_TRANSFERT)->UserSelect(0);
      d.Item(ID_LOT_TAILLE)->UserSetText(c.tape);
      d.Item(ID_LOT_T)->UserSetText(c.tape);
      // The launch is at an instant, yet the count of pieces is read and bounded too: the dialog
      // takes over all three numbers whatever the condition.
      d.Item(ID_LOT_NB_PIECES)->UserSetText(c.tape);
      Ok(d);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(ls.taille, c.lu);
    EXPECT_EQ(ls.instant, c.lu);
    EXPECT_EQ(ls.nbPieces, c.lu);
  }
}
