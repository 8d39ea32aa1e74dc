// Builds the example workshop, its programme and a manual play shipped in examples/, with the
// program's own writers: `kav_exemple DOSSIER` writes DOSSIER/atelier.kav, DOSSIER/atelier.prg and
// DOSSIER/atelier.jeu.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../atelier_en_code.h"
#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "planning/tfenprog.h"
#include "platform/scripted_ui.h"
#include "programme/event.h"
#include "programme/tlot.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"
#include "support/fiches.h"

namespace {

TFenPrinc* fen;

LotStruct Lot(int type, int taille) {
  LotStruct s{};
  s.typeLot = (int16_t)type;
  s.taille = (int16_t)taille;
  s.typeEvent = EVENT_INSTANT;
  return s;
}

TLot* AInstant(LotStruct s, int t) {
  s.typeEvent = EVENT_INSTANT;
  s.instant = (int16_t)t;
  return fen->pProgramme->ConstruitLot(&s, new TEInstant(fen->pProgramme->GetPTemps(), t));
}

TLot* QuandFini(LotStruct s, TLot* contrainte) {
  s.typeEvent = EVENT_LOT_FINI;
  return fen->pProgramme->ConstruitLot(&s, new TELotFini(contrainte));
}

TLot* QuandN(LotStruct s, TLot* contrainte, int n) {
  s.typeEvent = EVENT_LOT_N_FINIES;
  s.nbPieces = (int16_t)n;
  return fen->pProgramme->ConstruitLot(&s, new TELotNFinies(contrainte, n));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : kav_exemple DOSSIER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  TScriptedUi ui;
  SetUi(&ui);
  TFenPrinc principale("V.U.Z.");
  fen = &principale;
  principale.Create();

  // Two raw materials, five operations on four machines (two shared), one assembly, two exits.
  auto* acier = Place<TEntree>(fen, Fiche(1, 0, "Acier", NOIR, 0, 0, 0, 30), 20, 170);
  auto* granules = Place<TEntree>(fen, Fiche(1, 0, "Granulés", VERT_FONCE, 0, 0, 0, 12), 20, 320);
  auto* tournage = Place<TPoste>(fen, Fiche(2, 2, "Tournage", BLEU, 1, 30, 4), 130, 170);
  auto* fraisage = Place<TPoste>(fen, Fiche(2, 2, "Fraisage", TURQUOISE, 2, 20, 5), 260, 170);
  auto* moulage = Place<TPoste>(fen, Fiche(2, 2, "Moulage", MAGENTA, 3, 15, 3), 130, 320);
  auto* ebavurage = Place<TPoste>(fen, Fiche(2, 2, "Ebavurage", VIOLET, 2, 10, 2), 260, 320);
  auto* montage = Place<TPoste>(fen, Fiche(2, 1, "Montage", ROUGE, 4, 40, 6), 410, 220);
  auto* controle = Place<TPoste>(fen, Fiche(2, 2, "Contrôle", BLEU_MARINE, 1, 10, 3), 540, 240);
  auto* exportation = Place<TSortie>(fen, Fiche(3, 3, "Export", OLIVE, 0, 0, 0, 260), 700, 180);
  auto* local = Place<TSortie>(fen, Fiche(3, 3, "Marché", BORDEAUX, 0, 0, 0, 240), 700, 330);
  fen->simulation.SetSortieMax(exportation);

  TTransfert* versTournage = Relie(fen, acier, tournage, 0, 5);
  TTransfert* versFraisage = Relie(fen, tournage, fraisage, 0, 3);
  TTransfert* versMontage1 = Relie(fen, fraisage, montage, 0, 4, {{370, 200}, {370, 250}});
  TTransfert* versMoulage = Relie(fen, granules, moulage, 0, 5);
  TTransfert* versEbavurage = Relie(fen, moulage, ebavurage, 0, 2);
  TTransfert* versMontage2 = Relie(fen, ebavurage, montage, 1, 4, {{370, 350}, {370, 290}});
  TTransfert* versControle = Relie(fen, montage, controle, 0, 2);
  TTransfert* versExport = Relie(fen, controle, exportation, 0, 10, {{630, 270}, {650, 210}});
  TTransfert* versLocal = Relie(fen, controle, local, 0, 15, {{630, 270}, {650, 320}, {660, 360}});

  TresorStruct t{};
  t.tresorInit = 20000;
  t.depenses = 9000;
  principale.tresor.SetTresorStruct(t);
  principale.DimensionneFenMach();
  principale.idAtelier = 4242;

  // The default layout: reports along the top and the bottom, the workshop in between, the
  // programme to the right of the exits, tall enough for its four machine and two entry rows.
  principale.pFenTemps->MoveWindow(5, 5, 200, 130);
  principale.pFenTresor->MoveWindow(207, 5, 180, 130);
  principale.pFenMereBilan->MoveWindow(389, 5, 338, 130);
  principale.pFenMach->MoveWindow(5, 392, 400, 270);
  principale.pFenHisto->MoveWindow(407, 392, 346, 300);
  principale.pFenMereProg->MoveWindow(757, 250, 262, 445);

  std::string dossier = argv[1];
  MessageFichier m;
  if (!SauveSimulation(principale, dossier + "/atelier.kav", m)) {
    std::fprintf(stderr, "%s\n", m.texte.c_str());
    return 1;
  }

  // A programme that makes money: each week, buy, machine along both branches (the shared
  // machines take their second station once the first is done), assemble, check, sell.
  for (int semaine = 0; semaine < 2; ++semaine) {
    // Week 2 starts when play is pressed again after the pause of minute 2400.
    const int debut = semaine * 2401;
    LotStruct s = Lot(LOT_MATIERE, 150);
    s.pEntree = acier;
    AInstant(s, debut);
    s.pEntree = granules;
    AInstant(s, debut);
    LotStruct p = Lot(LOT_PROD, 150);
    p.avecReglage = 1;
    p.pPoste = tournage;
    TLot* lotTournage = AInstant(p, debut);
    p.pPoste = moulage;
    AInstant(p, debut);
    p.pPoste = fraisage;
    TLot* lotFraisage = AInstant(p, debut);
    p.pPoste = ebavurage;
    QuandFini(p, lotFraisage);
    p.pPoste = montage;
    AInstant(p, debut);
    p.pPoste = controle;
    TLot* lotControle = QuandFini(p, lotTournage);
    LotStruct tr = Lot(LOT_TRANSFERT, 100);
    tr.automatique = 1;
    tr.pTransfert = versExport;
    AInstant(tr, debut);
    tr.taille = 50;
    tr.pTransfert = versLocal;
    QuandN(tr, lotControle, 100);
  }
  principale.pProgramme->MisAJourTDebut();
  std::string message;
  if (principale.pFenProg->Sauver_Prog(principale.idAtelier, principale.signature, dossier + "/atelier.prg",
                                       message) != 1) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  // A student's manual play, recorded as the manual operations record it: each week, buy, send
  // each batch on by hand once its station is done, launch the shared machines' second station
  // once the first is done, assemble, check, and sell at both exits.
  auto joue = [&](int t, TAction* action) {
    principale.GetPerroquet()->Append(new TEA(new TEInstantPile(principale.GetPerroquet()->GetPTemps(), t), action));
  };
  struct Semaine {
    int debut, pieces, export_;
    int tournageFini, moulageFini, fraisageFini, ebavurageFini, montageFini, controleFini;
  };
  for (const Semaine& s : {Semaine{0, 60, 40, 280, 210, 610, 750, 1130, 1330},
                           Semaine{2401, 80, 50, 2770, 2680, 3195, 3375, 3870, 4130}}) {
    joue(s.debut, new TAMatiere(acier, s.pieces));
    joue(s.debut, new TAMatiere(granules, s.pieces));
    joue(s.debut, new TATransfertTout(versTournage));
    joue(s.debut, new TATransfertTout(versMoulage));
    joue(s.debut, new TALanceProd(tournage));
    joue(s.debut, new TALanceProd(moulage));
    joue(s.moulageFini, new TATransfertTout(versEbavurage));
    joue(s.tournageFini, new TATransfertTout(versFraisage));
    joue(s.tournageFini, new TALanceProd(fraisage));
    joue(s.fraisageFini, new TATransfertTout(versMontage1));
    joue(s.fraisageFini, new TALanceProd(ebavurage));
    joue(s.fraisageFini, new TALanceProd(montage));
    joue(s.ebavurageFini, new TATransfertTout(versMontage2));
    joue(s.montageFini, new TATransfertTout(versControle));
    joue(s.montageFini, new TALanceProd(controle));
    joue(s.controleFini, new TATransfert(versExport, s.export_));
    joue(s.controleFini, new TATransfertTout(versLocal));
  }
  if (principale.SauveJeu(dossier + "/atelier.jeu", message) != 1) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  std::printf("%s/atelier.kav, %s/atelier.prg, %s/atelier.jeu\n", dossier.c_str(), dossier.c_str(), dossier.c_str());
  return 0;
}
