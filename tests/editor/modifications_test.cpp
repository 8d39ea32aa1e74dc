// Unsaved work: the commands that drop the workshop, the programme or the recorded play ask
// first whether to save the one that changed since it was last opened or saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "editor/bdliaison.h"
#include "editor/bdmodale.h"
#include "editor/fichier.h"
#include "planning/tfenprog.h"
#include "programme/jeu.h"
#include "support/atelier.h"

namespace {

namespace fs = std::filesystem;

const char* const kQuestionAtelier = "L'atelier a été modifié.\nEnregistrer les modifications ?";
const char* const kQuestionProgramme = "Le programme a été modifié.\nSauver le programme ?";
const char* const kQuestionPartie = "La partie enregistrée a été modifiée.\nSauver la partie ?";

std::string Chemin(const std::string& nom) {
  const fs::path d = fs::temp_directory_path() / ("kav-modifs-" + std::to_string(getpid()));
  fs::create_directories(d);
  return (d / nom).string();
}

struct Document {
  unsigned bit;
  const char* nom;
  const char* question;
  const char* extension;  // of the file its save writes
};
const Document kDocuments[] = {
    {DOC_ATELIER, "atelier", kQuestionAtelier, ".kav"},
    {DOC_PROGRAMME, "programme", kQuestionProgramme, ".prg"},
    {DOC_PARTIE, "partie", kQuestionPartie, ".jeu"},
};

// A workshop as opened (E -> P -> S), its programme loaded from base.prg (one lot), no play;
// and the files the commands open: autre.kav, autre.prg, autre.jeu (two launches of P).
class Banc {
 public:
  explicit Banc(int edition = 1) : a(edition) {
    a.Tresorerie(10000, 0);
    e = a.AjouteEntree("E", 10, 20, 100);
    p = a.AjouteOperation("P", 1, 2, 3, 150, 100);
    s = a.AjouteSortie("S", 50, 300, 100);
    a.Relie(e, p);
    a.Relie(p, s);
    TFicEcriture kav;
    EXPECT_TRUE(EcritSimulation(f(), kav));
    EXPECT_TRUE(kav.SauveAtomique(Chemin("autre.kav")));
    lot = Lot(10);
    f().pFenProg->Ajoute(&lot);
    for (const char* nom : {"base.prg", "autre.prg"}) {
      TFicEcriture prg;
      EXPECT_EQ(f().pProgramme->EcritProgramme(prg, f().idAtelier, f().signature), 0);
      EXPECT_TRUE(prg.SauveAtomique(Chemin(nom)));
    }
    const int16_t rang = (int16_t)f().listeImage.GetIndex(p);
    TFicEcriture jeu;
    jeu.data = EcritJeu({{0, JEU_LANCE_PROD, rang, 0}, {7, JEU_LANCE_PROD, rang, 0}}, f().idAtelier, f().signature);
    EXPECT_TRUE(jeu.SauveAtomique(Chemin("autre.jeu")));
    std::string message;
    EXPECT_EQ(
        f().pFenProg->Charger_Prog(f().idAtelier, f().signature, Chemin("base.prg"), message, [] { return true; }), 1)
        << message;
    for (const Document& d : kDocuments) fs::remove(Chemin(std::string("sauve-") + d.nom + d.extension));
    a.ui().Clear();
  }
  TFenPrinc& f() { return a.fen(); }
  TScriptedUi& ui() { return a.ui(); }
  LotStruct Lot(int instant) {
    LotStruct l{};
    l.typeLot = LOT_PROD;
    l.taille = 2;
    l.typeEvent = EVENT_INSTANT;
    l.instant = (int16_t)instant;
    l.pPoste = p;
    return l;
  }
  int NbLots() { return f().pProgramme->listeProd.nbNoeud(); }
  bool Modifie(unsigned bit) {
    switch (bit) {
      case DOC_ATELIER: return f().AtelierModifie();
      case DOC_PROGRAMME: return f().ProgrammeModifie();
      default: return f().PartieModifiee();
    }
  }
  // A change of the user's: the initial treasury (command 34), a lot created, a launch of P by
  // hand.
  void Modifie(const Document& d) {
    switch (d.bit) {
      case DOC_ATELIER:
        ui().QueueInput(std::to_string(9000 + ++nbTresors));
        ui().QueueInputCancel();
        f().WMCommand(34, 0);
        break;
      case DOC_PROGRAMME:
        lot2 = Lot(30);
        f().pFenProg->Ajoute(&lot2);
        break;
      default: f().WMLButtonDown(170, 110, MK_LBUTTON); break;
    }
    ASSERT_TRUE(Modifie(d.bit)) << d.nom;
    ui().Clear();
  }
  // Oui, and the name its save command is given.
  void RepondOui(const Document& d) {
    ui().QueueAnswer(IDYES);
    ui().QueueFileName(Chemin(std::string("sauve-") + d.nom + d.extension));
  }
  bool Question(const char* texte) {
    for (const auto& b : ui().boxes)
      if (b.text == texte) return true;
    return false;
  }

  Atelier a;
  TEntree* e;
  TPoste* p;
  TSortie* s;
  LotStruct lot, lot2;
  int nbTresors = 0;
};

// A guarded command: what it drops, its own steps answered so that it goes through, and
// whether it went through.
struct Commande {
  const char* nom;
  unsigned documents;
  void (*prepare)(Banc&);
  bool (*lance)(Banc&);
};
const Commande kCommandes[] = {
    {"Quitter", DOC_ATELIER | DOC_PROGRAMME | DOC_PARTIE, [](Banc& b) { b.ui().QueueAnswer(IDOK); },
     [](Banc& b) { return b.f().CanClose(); }},
    {"Ouvrir Fichier", DOC_ATELIER | DOC_PROGRAMME | DOC_PARTIE,
     [](Banc& b) {
       b.ui().QueueFileName(Chemin("autre.kav"));
       b.ui().QueueAnswer(IDOK);  // "L'application en cours sera perdue"
     },
     [](Banc& b) {
       b.f().WMCommand(30, 0);
       return std::string(b.f().nomFichier) == Chemin("autre.kav");
     }},
    {"Charger Programme", DOC_PROGRAMME | DOC_PARTIE,
     [](Banc& b) {
       b.ui().QueueFileName(Chemin("autre.prg"));
       b.ui().QueueAnswer(IDOK);  // "Le programme en cours sera perdu"
     },
     [](Banc& b) {
       b.f().WMCommand(12, 0);
       return b.f().pProgramme->nomFichier == Chemin("autre.prg");
     }},
    {"Charger la partie", DOC_PARTIE,
     [](Banc& b) {
       b.ui().QueueFileName(Chemin("autre.jeu"));
       b.ui().QueueAnswer(IDOK);  // "La partie enregistrée en cours sera perdue"
     },
     [](Banc& b) {
       b.f().WMCommand(90, 0);
       return b.f().GetPerroquet()->nbNoeud() == 2;
     }},
    {"Détruire tous les lots", DOC_PROGRAMME, [](Banc& b) { b.ui().QueueAnswer(IDOK); },
     [](Banc& b) {
       b.f().WMCommand(75, 0);
       return b.NbLots() == 0;
     }},
};

}  // namespace

// Every guarded command, with nothing changed and then with each document it drops changed and
// each answer: Oui saves then acts, Non acts, Annuler keeps everything. The command's own
// question comes after.
TEST(Modifications, ChaqueCommandeDemandeAvantDAbandonnerUnDocumentModifie) {
  for (const Commande& c : kCommandes) {
    {
      Banc b;
      c.prepare(b);
      EXPECT_TRUE(c.lance(b)) << c.nom;
      for (const Document& d : kDocuments) EXPECT_FALSE(b.Question(d.question)) << c.nom;
    }
    for (const Document& d : kDocuments) {
      if (!(c.documents & d.bit)) continue;
      for (const int reponse : {IDYES, IDNO, IDCANCEL}) {
        SCOPED_TRACE(std::string(c.nom) + " / " + d.nom + " / " + std::to_string(reponse));
        Banc b;
        b.Modifie(d);
        if (reponse == IDYES) {
          b.RepondOui(d);
        } else {
          b.ui().QueueAnswer(reponse);
        }
        c.prepare(b);
        const bool fait = c.lance(b);
        ASSERT_FALSE(b.ui().boxes.empty());
        EXPECT_EQ(b.ui().boxes[0].text, d.question);
        EXPECT_EQ(b.ui().boxes[0].buttons, (unsigned)MB_YESNOCANCEL);
        EXPECT_EQ(b.ui().boxes[0].icon, (unsigned)MB_ICONQUESTION);
        // One question: the other documents are as they were opened.
        for (const Document& autre : kDocuments) {
          if (autre.bit != d.bit) {
            EXPECT_FALSE(b.Question(autre.question));
          }
        }
        const bool sauve = fs::exists(Chemin(std::string("sauve-") + d.nom + d.extension));
        EXPECT_EQ(sauve, reponse == IDYES);
        EXPECT_EQ(fait, reponse != IDCANCEL);
        if (reponse == IDCANCEL) {
          // Given up before its file dialog or its own question: the document is still there.
          EXPECT_EQ(b.ui().boxes.size(), 1u);
          EXPECT_TRUE(b.ui().fileTitles.empty());
          EXPECT_TRUE(b.Modifie(d.bit));
        } else {
          // The command's own question, after; the play's says only that the play goes, which
          // the offer to save it has said.
          EXPECT_EQ(b.ui().boxes.size() >= 2u, d.bit != DOC_PARTIE || c.documents != DOC_PARTIE);
        }
      }
    }
  }
}

// The window's close and menu 14 go through the same questions: Annuler keeps the program.
TEST(Modifications, QuitterParLeMenuAnnuleGardeLaFenetre) {
  Banc b;
  b.Modifie(kDocuments[1]);
  b.ui().QueueAnswer(IDCANCEL);
  b.f().WMCommand(14, 0);
  ASSERT_EQ(b.ui().boxes.size(), 1u);
  EXPECT_EQ(b.ui().boxes[0].text, kQuestionProgramme);
  EXPECT_EQ(b.NbLots(), 2);
}

// One question per changed document, in the order workshop, programme, play; Annuler at any of
// them gives the command up, and what was saved before stays saved.
TEST(Modifications, UneQuestionParDocumentModifie) {
  Banc b;
  for (const Document& d : kDocuments) b.Modifie(d);
  b.RepondOui(kDocuments[0]);
  b.ui().QueueAnswer(IDNO);
  b.ui().QueueAnswer(IDCANCEL);
  EXPECT_FALSE(b.f().CanClose());
  ASSERT_EQ(b.ui().boxes.size(), 3u);
  EXPECT_EQ(b.ui().boxes[0].text, kQuestionAtelier);
  EXPECT_EQ(b.ui().boxes[1].text, kQuestionProgramme);
  EXPECT_EQ(b.ui().boxes[2].text, kQuestionPartie);
  EXPECT_FALSE(b.f().AtelierModifie());
  EXPECT_TRUE(b.f().ProgrammeModifie());
  EXPECT_TRUE(b.f().PartieModifiee());

  b.ui().Clear();
  b.ui().QueueAnswer(IDNO);
  b.ui().QueueAnswer(IDNO);
  b.ui().QueueAnswer(IDOK);
  EXPECT_TRUE(b.f().CanClose());
  ASSERT_EQ(b.ui().boxes.size(), 3u);
  EXPECT_EQ(b.ui().boxes[2].text, "Confirmez la sortie ?");
}

// Oui whose save is refused (a folder) or given up (its file dialog cancelled): nothing is
// dropped, the command stops there.
TEST(Modifications, UneSauvegardeRefuseeOuAbandonneeNAbandonneRien) {
  for (const Document& d : kDocuments)
    for (const bool refus : {true, false}) {
      SCOPED_TRACE(std::string(d.nom) + (refus ? " refusée" : " abandonnée"));
      Banc b;
      b.Modifie(d);
      b.ui().QueueAnswer(IDYES);
      // A name with its extension is kept as typed.
      const std::string dossier = Chemin(std::string("dossier") + d.extension);
      fs::create_directories(dossier);
      if (refus) b.ui().QueueFileName(dossier);
      else b.ui().QueueFileCancel();
      b.ui().QueueFileName(Chemin("autre.kav"));
      b.ui().QueueAnswer(IDOK);
      b.f().WMCommand(30, 0);
      EXPECT_TRUE(b.Modifie(d.bit));
      EXPECT_NE(std::string(b.f().nomFichier), Chemin("autre.kav"));
      EXPECT_EQ(b.ui().fileTitles.size(), 1u);          // the save's dialog only
      EXPECT_EQ(b.ui().boxes.size(), refus ? 2u : 1u);  // the refusal told
      EXPECT_FALSE(b.Question("L'application en cours sera perdue"));
      EXPECT_EQ(b.NbLots(), d.bit == DOC_PROGRAMME ? 2 : 1);
    }
}

// The clock's buttons that drop recorded actions without their question saying so (PROG: all,
// MAN after a replay: those after the current minute) ask first about a play not saved, when
// some of it would go; Annuler gives the button up as its own Cancel would.
TEST(Modifications, LesBoutonsDeLHorlogeDemandentAvantDePerdreLaPartie) {
  auto ouvreJeu = [](Banc& b) {  // autre.jeu: launches at minutes 0 and 7, as saved
    b.ui().QueueFileName(Chemin("autre.jeu"));
    b.ui().QueueAnswer(IDOK);
    b.f().WMCommand(90, 0);
  };
  auto bis = [](Banc& b) {
    b.ui().QueueAnswer(IDOK);
    Clique(b.a.temps().pBoutBis);
  };
  const char* const kProg = "Lancer la programmation à partir du début ?";
  const char* const kMan = "Repasser en mode Manuel ?";
  const struct {
    const char* nom;
    std::function<void(Banc&)> prepare;
    bool prog;      // else MAN
    bool question;  // the play's
    int etatAvant, pairesAvant, pairesApres;
  } cas[] = {
      {"PROG, partie jouée à la main", [](Banc& b) { b.Modifie(kDocuments[2]); }, true, true, MANUEL, 1, 0},
      {"PROG, rien d'enregistré", [](Banc&) {}, true, false, MANUEL, 0, 0},
      {"PROG, partie ouverte", ouvreJeu, true, false, MANUEL, 2, 0},
      {"MAN, la fin d'une partie jouée à la main",
       [&](Banc& b) {
         b.Modifie(kDocuments[2]);
         b.a.temps().SetTemps(10);
         b.f().simulation.EnregistreLanceProd(b.p);
         bis(b);
       },
       false, true, BIS, 2, 1},
      {"MAN, rien après la minute",
       [&](Banc& b) {
         b.Modifie(kDocuments[2]);
         bis(b);
       },
       false, false, BIS, 1, 1},
      {"MAN, partie ouverte",
       [&](Banc& b) {
         ouvreJeu(b);
         bis(b);
       },
       false, false, BIS, 2, 1},
  };
  for (const auto& c : cas)
    for (const int reponse : {IDYES, IDNO, IDCANCEL}) {
      if (!c.question && reponse != IDYES) continue;
      SCOPED_TRACE(std::string(c.nom) + " / " + std::to_string(reponse));
      Banc b;
      c.prepare(b);
      b.ui().Clear();
      ASSERT_EQ(b.a.temps().GetEtatExec(), c.etatAvant);
      ASSERT_EQ(b.f().GetPerroquet()->nbNoeud(), c.pairesAvant);
      if (c.question) {
        if (reponse == IDYES) b.RepondOui(kDocuments[2]);
        else b.ui().QueueAnswer(reponse);
      }
      b.ui().QueueAnswer(IDOK);  // the button's own question
      TBoutPers* bouton = c.prog ? b.a.temps().pBoutProg : b.a.temps().pBoutMan;
      Clique(bouton);
      const bool fait = !c.question || reponse != IDCANCEL;
      ASSERT_EQ(b.ui().boxes.size(), fait ? (c.question ? 2u : 1u) : 1u);
      EXPECT_EQ(b.ui().boxes.back().text, fait ? (c.prog ? kProg : kMan) : kQuestionPartie);
      if (c.question) {
        EXPECT_EQ(b.ui().boxes[0].text, kQuestionPartie);
        EXPECT_EQ(b.ui().boxes[0].buttons, (unsigned)MB_YESNOCANCEL);
      }
      EXPECT_EQ(fs::exists(Chemin("sauve-partie.jeu")), c.question && reponse == IDYES);
      EXPECT_EQ(b.a.temps().GetEtatExec(), fait ? (c.prog ? PROG : MANUEL) : c.etatAvant);
      EXPECT_EQ(bouton->GetEtat(), fait ? 1 : 0);
      EXPECT_EQ(b.f().GetPerroquet()->nbNoeud(), fait ? c.pairesApres : c.pairesAvant);
      if (!fait) {
        EXPECT_TRUE(b.f().PartieModifiee());
      }
    }
}

// Saving a document or opening one makes it unchanged; a change undone leaves it unchanged; a
// programme cleared by a change of structure, and a play erased by the reset, are new ones.
TEST(Modifications, OuvrirOuEnregistrerEfface) {
  const struct {
    unsigned bit;
    int sauve, ouvre;
    const char* fichier;
  } cas[] = {
      {DOC_ATELIER, 31, 30, "autre.kav"}, {DOC_PROGRAMME, 13, 12, "autre.prg"}, {DOC_PARTIE, 91, 90, "autre.jeu"}};
  for (const auto& c : cas) {
    const Document& d = *std::find_if(std::begin(kDocuments), std::end(kDocuments),
                                      [&](const Document& x) { return x.bit == c.bit; });
    SCOPED_TRACE(d.nom);
    Banc b;
    b.Modifie(d);
    b.ui().QueueFileName(Chemin(std::string("sauve-") + d.nom + d.extension));
    b.f().WMCommand(c.sauve, 0);
    EXPECT_FALSE(b.Modifie(d.bit));
    b.Modifie(d);
    b.ui().QueueAnswer(IDNO);
    b.ui().QueueFileName(Chemin(c.fichier));
    b.ui().QueueAnswer(IDOK);
    b.f().WMCommand(c.ouvre, 0);
    EXPECT_FALSE(b.Modifie(d.bit));
    // The save offered first; then the command's own question, but for the play's (said by the offer).
    EXPECT_EQ(b.ui().boxes.size(), c.bit == DOC_PARTIE ? 1u : 2u);
    EXPECT_EQ(b.ui().boxes[0].text, d.question);
  }

  Banc b;
  b.Modifie(kDocuments[1]);
  b.f().pFenProg->SupprimeLotSelect();  // the lot just created
  EXPECT_EQ(b.NbLots(), 1);
  EXPECT_FALSE(b.f().ProgrammeModifie());  // back to the lots of base.prg

  // The teacher deletes a station: the programme goes with it, a new one.
  b.Modifie(kDocuments[1]);
  b.f().WMCommand(42, 0);
  b.f().WMLButtonDown(320, 110, MK_LBUTTON);
  b.f().WMLButtonUp(320, 110, 0);
  b.f().WMKeyUp(VK_DELETE);
  EXPECT_EQ(b.NbLots(), 0);
  EXPECT_FALSE(b.f().ProgrammeModifie());
  EXPECT_TRUE(b.f().AtelierModifie());
  b.f().WMCommand(42, 0);

  // The manual reset erases the recorder: a new play.
  b.Modifie(kDocuments[2]);
  b.ui().QueueAnswer(IDOK);
  Clique(b.a.temps().pBoutRAZ);
  EXPECT_EQ(b.f().GetPerroquet()->nbNoeud(), 0);
  EXPECT_FALSE(b.f().PartieModifiee());
}

// Every editing command of the teacher changes the workshop; selecting, the display options and
// a dialog cancelled do not.
TEST(Modifications, LesCommandesDEditionModifientLAtelier) {
  auto saisie = [](Banc& b, std::function<void(TDialog&)> f) {
    b.ui().QueueDialog([f](TDialog& d) {
      f(d);
      d.Notify(IDOK, BN_CLICKED);
      return IDOK;
    });
  };
  const struct {
    const char* nom;
    bool modifie;
    std::function<void(Banc&)> edite;
  } cas[] = {
      {"Créer Poste", true,
       [&](Banc& b) {
         saisie(b, [](TDialog& d) { d.Item(ID_LISTE_MODELE)->UserSelect(2); });
         b.f().WMCommand(32, 0);
         b.f().WMLButtonDown(100, 300, MK_LBUTTON);
         b.f().WMLButtonUp(100, 300, 0);
       }},
      {"Créer Poste annulé", false, [](Banc& b) { b.f().WMCommand(32, 0); }},
      {"déplacer un poste", true,
       [](Banc& b) {
         b.f().WMLButtonDown(170, 110, MK_LBUTTON);
         b.f().WMMouseMove(190, 140, MK_LBUTTON);
         b.f().WMLButtonUp(190, 140, 0);
       }},
      {"sélectionner un poste", false,
       [](Banc& b) {
         b.f().WMLButtonDown(170, 110, MK_LBUTTON);
         b.f().WMLButtonUp(170, 110, 0);
       }},
      {"supprimer un poste", true,
       [](Banc& b) {
         b.f().WMLButtonDown(170, 110, MK_LBUTTON);
         b.f().WMLButtonUp(170, 110, 0);
         b.f().WMKeyUp(VK_DELETE);
       }},
      {"tracer une liaison", true,
       [](Banc& b) {
         b.f().WMLButtonDown(215, 130, MK_LBUTTON);
         b.f().WMMouseMove(305, 130, MK_LBUTTON);
         b.f().WMLButtonUp(305, 130, 0);
       }},
      {"prix d'un poste", true,
       [&](Banc& b) {
         saisie(b, [](TDialog& d) { d.Item(ID_PRIX)->UserSetText("75"); });
         b.f().WMLButtonDblClk(320, 110, MK_LBUTTON);
       }},
      {"temps d'une liaison", true,
       [&](Banc& b) {
         saisie(b, [](TDialog& d) { d.Item(ID_TPS_TRANSFERT)->UserSetText("9"); });
         b.f().WMLButtonDblClk(110, 130, MK_LBUTTON);
       }},
      {"Trésorerie initiale", true,
       [](Banc& b) {
         b.ui().QueueInputCancel();
         b.ui().QueueInput("400");
         b.f().WMCommand(34, 0);
       }},
      {"Sortie Maxi", true,
       [](Banc& b) {
         b.f().WMCommand(33, 0);
         b.f().WMLButtonDown(320, 110, MK_LBUTTON);
       }},
      {"options", false,
       [](Banc& b) {
         for (int commande : {40, 41, 27, 27, 41, 40}) b.f().WMCommand(commande, 0);
       }},
  };
  for (const auto& c : cas) {
    Banc b;
    b.f().WMCommand(42, 0);
    c.edite(b);
    b.f().WMCommand(42, 0);
    EXPECT_EQ(b.f().AtelierModifie(), c.modifie) << c.nom;
  }
}

// Results are no edits: a programme run to the end, a play replayed, change no document; a play
// recorded by hand is a new play, and nothing of the workshop.
TEST(Modifications, UnRunNeModifieRien) {
  {
    Atelier a;
    MessageFichier m;
    ASSERT_EQ(ChargeSimulation(
                  a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m),
              1);
    std::string message;
    ASSERT_EQ(a.fen().pFenProg->Charger_Prog(a.fen().idAtelier, a.fen().signature,
                                             KAV_SOURCE_DIR "/examples/atelier.prg", message, [] { return true; }),
              1)
        << message;
    a.ui().QueueAnswer(IDOK);
    Clique(a.temps().pBoutProg);
    ASSERT_EQ(a.temps().GetEtatExec(), PROG);
    a.JusquA(4800);
    ASSERT_GT(a.Minute(), 2400);
    EXPECT_FALSE(a.fen().AtelierModifie());
    EXPECT_FALSE(a.fen().ProgrammeModifie());
    EXPECT_FALSE(a.fen().PartieModifiee());
  }
  {
    Atelier a;
    MessageFichier m;
    ASSERT_EQ(ChargeSimulation(
                  a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m),
              1);
    std::string message;
    ASSERT_EQ(a.fen().ChargeJeu(KAV_SOURCE_DIR "/examples/atelier.jeu", message, [] { return true; }), 1);
    a.ui().QueueAnswer(IDOK);
    Clique(a.temps().pBoutBis);
    a.JusquA(4800);
    EXPECT_FALSE(a.fen().AtelierModifie());
    EXPECT_FALSE(a.fen().PartieModifiee());
  }
  Banc b;
  b.a.JusquA(3);
  b.f().WMLButtonDown(170, 110, MK_LBUTTON);  // P launched by hand
  b.a.JusquA(40);
  EXPECT_FALSE(b.f().AtelierModifie());
  EXPECT_FALSE(b.f().ProgrammeModifie());
  EXPECT_TRUE(b.f().PartieModifiee());
}

// The student edition saves no workshop: it is never asked about, whatever it holds; its
// programme and play are.
TEST(Modifications, LEditionEtudianteNeDemandePasDEnregistrerLAtelier) {
  {
    Banc b(2);
    TresorStruct t{};
    t.tresorInit = 1;
    b.f().tresor.SetTresorStruct(t);
    ASSERT_TRUE(b.f().AtelierModifie());
    b.Modifie(kDocuments[1]);
    b.Modifie(kDocuments[2]);
    b.ui().QueueAnswer(IDNO);
    b.ui().QueueAnswer(IDNO);
    b.ui().QueueAnswer(IDOK);
    EXPECT_TRUE(b.f().CanClose());
    ASSERT_EQ(b.ui().boxes.size(), 3u);
    EXPECT_EQ(b.ui().boxes[0].text, kQuestionProgramme);
    EXPECT_EQ(b.ui().boxes[1].text, kQuestionPartie);
    EXPECT_EQ(b.ui().boxes[2].text, "Confirmez la sortie ?");
  }
}
