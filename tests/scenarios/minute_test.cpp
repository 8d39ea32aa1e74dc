// The minute's walks on arrays and the lots asleep while their event cannot hold play every
// example and generated workshop, with its programmes and its recorded play, exactly as the
// plain walks over every station, link and lot do: the same state at the end of every minute.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/batch.h"
#include "editor/fichier.h"
#include "planning/tfenjeu.h"
#include "planning/tfenprog.h"
#include "programme/tlot.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "support/atelier.h"

namespace {

// The minute as every node of every list, walked one by one, plays it.
void MinuteSimple(TFenPrinc& f, int t) {
  // Past the last minute nothing moves: the clock is only blocked, and the stations, links, lots
  // and records stay as minute 4800 left them.
  if (t > 4800) {
    f.pFenTemps->Bloque();
    return;
  }
  // Read once, so the programme's steps and the replay at the end of the same minute go by one
  // value.
  const int mode = f.pFenTemps->GetEtatExec();
  auto lots = [&](int minute) {
    PourChaque<TLotMatiere>(f.pProgramme->listeMatiere, [minute](TLotMatiere* l) { l->Top(minute); });
    PourChaque<TLotTransfert>(f.pProgramme->listeTransfert, [minute](TLotTransfert* l) { l->Top(minute); });
    PourChaque<TLotProd>(f.pProgramme->listeProd, [minute](TLotProd* l) { l->Top(minute); });
  };
  // Actions recorded before the first minute belong to minute 0. They are replayed ahead of any
  // station's move, with the clock reading 0 while they run and 1 again afterwards.
  if (t == 1 && mode == BIS) {
    f.pFenTemps->SetTemps(0);
    if (f.pPerroquet->Top(0)) f.pFenTemps->Pause();
    f.pFenTemps->SetTemps(1);
  }
  // Lots get a minute 0 of their own in the same way, so at t == 1 they are called twice: with 0
  // here, then with 1 below.
  if (t == 1 && mode == PROG) {
    f.pFenTemps->SetTemps(0);
    lots(0);
    f.pFenTemps->SetTemps(1);
  }
  // The phases must not be merged into one walk: every station finishes Top1 before any link
  // moves, and no station starts Top2 until every link has had its Top.
  PourChaque<TImage>(f.listeImage, [](TImage* im) { im->Top1(); });
  if (mode == PROG) {
    PourChaque<TTransfert>(f.listeLiaison, [](TTransfert* l) {
      // Links whose programme state is not 0 are passed over here; the others try their transfer
      // before the lots of this minute are called.
      if (l->GetEtatProg() == 0) l->Transfert();
    });
    lots(t);
  }
  PourChaque<TTransfert>(f.listeLiaison, [](TTransfert* l) { l->Top(); });
  PourChaque<TImage>(f.listeImage, [](TImage* im) { im->Top2(); });
  if (t == 2400 || t == 4800) {
    f.pFenTemps->Pause();
    // Expenses come off before MisAJour, so the week's balance already includes them.
    const int ok = f.tresor.RetrancheDepense();
    if (t == 2400) f.pFenMereBilan->MisAJour(1);
    if (t == 4800) {
      f.pFenMereBilan->MisAJour(2);
      f.pFenTemps->Bloque();
    }
    // A zero result ends the run even at 2400, and the second week is then not played.
    if (!ok) f.pFenTemps->Bloque();
  }
  // The record given every operation station, rather than those the minute's walks keep.
  std::vector<TPoste*> postes;
  PourChaque<TImage>(f.listeImage, [&](TImage* im) {
    if (auto* p = dynamic_cast<TPoste*>(im)) postes.push_back(p);
  });
  // Empreinte reads each machine's occupation at t, so this minute has to be recorded before the
  // footprint is taken.
  f.listeMachine.Top(t, postes);
  f.histo.Top(t);
  // Replayed last, so the actions of minute t find the stations and links as that minute left
  // them.
  if (mode == BIS && f.pPerroquet->Top(t)) f.pFenTemps->Pause();
}

// Everything a minute changes, folded into one number.
uint64_t Empreinte(TFenPrinc& f, int t) {
  uint64_t h = 1469598103934665603ull;
  // Order counts as well as value, because each value is mixed in before the next multiplication.
  // Both runs therefore have to walk the same lists in the same order for their numbers to agree.
  auto ajoute = [&h](int64_t v) {
    h ^= (uint64_t)v;
    h *= 1099511628211ull;
  };
  ajoute(t);
  TresorStruct s;
  f.tresor.GetTresorStruct(s);
  ajoute(s.tresor);
  ajoute(s.ventes);
  ajoute(s.achats);
  PourChaque<TImage>(f.listeImage, [&](TImage* im) {
    for (int i = 0; i < 4; ++i) ajoute(im->GetPConnexion(i)->n);
    if (auto* p = dynamic_cast<TPoste*>(im)) {
      // The casts give the braced list a single type, without which the loop would not compile.
      for (int v : {p->GetEtat(), (int)p->tpsCourant, (int)p->nbProduites, (int)p->pieceFinie, (int)p->attente,
                    (int)p->reglage, (int)p->production})
        ajoute(v);
    } else if (auto* e = dynamic_cast<TEntree*>(im)) {
      ajoute(e->GetNbAchetes());
    } else if (auto* so = dynamic_cast<TSortie*>(im)) {
      ajoute(so->GetNbVendues());
    }
  });
  PourChaque<TTransfert>(f.listeLiaison, [&](TTransfert* l) {
    for (int v : {l->GetNbEnCours(), l->GetTpsEnCours(), l->IsEnCours(), l->GetEtatProg()}) ajoute(v);
  });
  // Lots are included so that one left asleep too long shows at the minute it goes wrong, even if
  // no station differs yet.
  for (TListe* liste : {&f.pProgramme->listeMatiere, &f.pProgramme->listeTransfert, &f.pProgramme->listeProd})
    PourChaque<TLot>(*liste, [&](TLot* l) {
      const RealiseLot& r = l->GetRealise();
      for (int v : {l->IsFini(), l->GetNFini(), (int)r.tLance, (int)r.tFinReglage, (int)r.tProduction, (int)r.tFin})
        ajoute(v);
    });
  // Only minute t is read, since earlier minutes went into their own footprints.
  for (int m = 0; m < f.pFenMach->GetNbMachine(); ++m) ajoute(f.listeMachine.GetMachine(m)->GetOccup(t));
  return h;
}

// Both pointers are borrowed: the strings behind them must outlive the call to Joue.
struct Cas {
  const char* atelier;
  const char* fichier;  // programme, or play (.jeu)
};

// One whole run from the batch's start, the footprint taken after every minute.
std::vector<uint64_t> Joue(const Cas& c, bool simple) {
  Atelier a;
  TFenPrinc& f = a.fen();
  MessageFichier m;
  // EXPECT rather than ASSERT, which cannot be used in a function returning a value; a failed load
  // is reported and the run still goes on.
  EXPECT_EQ(ChargeSimulation(
                f, c.atelier, [] { return true; }, m),
            1)
      << c.atelier;
  const std::string chemin = c.fichier;
  // The length test protects substr, whose start would wrap around on a shorter path.
  const bool jeu = chemin.size() > 4 && chemin.substr(chemin.size() - 4) == ".jeu";
  std::string message;
  EXPECT_EQ(jeu ? f.ChargeJeu(chemin, message, [] { return true; })
                : f.pFenProg->Charger_Prog(f.idAtelier, f.signature, chemin, message, [] { return true; }),
            1)
      << chemin << " : " << message;
  std::vector<uint64_t> empreintes;
  RappelsTemps rappels = f.pFenTemps->GetRappels();
  // Copied before top is replaced; calling through rappels.top instead would make the new callback
  // call itself without end.
  const auto top = rappels.top;
  rappels.top = [&, top](int t) {
    if (simple) MinuteSimple(f, t);
    else top(t);
    empreintes.push_back(Empreinte(f, t));
  };
  f.pFenTemps->SetRappels(rappels);
  a.ui().QueueAnswer(IDOK);
  Clique(jeu ? f.pFenTemps->pBoutBis : f.pFenTemps->pBoutProg);
  JoueJusqua(*f.pFenTemps->pAffTemps, TEMPS_FIN);
  return empreintes;
}

}  // namespace

TEST(Minute, LesParcoursJouentCommeLesParcoursSimples) {
  const std::string d = KAV_SOURCE_DIR "/tests/donnees/";
  const std::string ex = KAV_SOURCE_DIR "/examples/";
  std::vector<std::pair<std::string, std::string>> cas = {
      {ex + "atelier.kav", ex + "atelier.prg"},
      {ex + "atelier.kav", ex + "atelier.jeu"},
  };
  for (const char* dossier : {"petit-2", "petit-3", "petit-4", "petit-5", "moyen-6", "grand"})
    for (const char* prg : {"programme-1.prg", "programme-2.prg", "programme-3.prg"})
      if (std::filesystem::exists(d + dossier + "/" + prg))
        cas.push_back({d + dossier + "/atelier.kav", d + dossier + "/" + prg});
  ASSERT_GE(cas.size(), 14u);
  for (const auto& [atelier, fichier] : cas) {
    SCOPED_TRACE(fichier);
    const Cas c{atelier.c_str(), fichier.c_str()};
    const std::vector<uint64_t> tableaux = Joue(c, false), simples = Joue(c, true);
    ASSERT_EQ(tableaux.size(), simples.size());
    // Two runs cut short at 2400, or never started, would also be equal, so the comparison counts
    // only when the second week was played well in.
    EXPECT_GT(tableaux.size(), 4000u);
    for (size_t i = 0; i < tableaux.size(); ++i) ASSERT_EQ(tableaux[i], simples[i]) << "minute " << i;
  }
}
