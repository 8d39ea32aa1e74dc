// Events, actions and the recorder of manual actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "clock/fentemps.h"
#include "engine/poste.h"
#include "engine/temps.h"
#include "engine/transfer.h"
#include "platform/scripted_ui.h"
#include "programme/event.h"
#include "simulation/simulation.h"
#include "support/atelier.h"
#include "support/ui_script.h"

namespace {

// An action that writes its name into a log and counts its own destruction.
struct Trace : TAction {
  // The log, and the counter if there is one, belong to the test; the action keeps bare pointers
  // to them. The log must last as long as the action can be executed, the counter until it is
  // destroyed.
  Trace(std::vector<std::string>* journal, const char* nom, int* detruites = nullptr)
      : TAction(nom), journal(journal), detruites(detruites) {}
  ~Trace() override {
    if (detruites) ++*detruites;
  }
  void Execute() override {
    journal->push_back(GetNom());
    // Without a clock the minute noted is 0, so minutes means something only in a test that sets
    // temps.
    minutes.push_back(temps ? temps->GetTemps() : 0);
  }
  const TTemps* temps = nullptr;  // whose minute the action is done at
  std::vector<int> minutes;
  std::vector<std::string>* journal;
  int* detruites;
};

// The simulation's time, which the events are given.
class Evenements : public ::testing::Test {
 protected:
  void Minute(int t) { temps.SetTemps(t); }

  TTemps temps;
  TScriptedUi& ui = ScriptedUi();
};

// Setting takes 2 minutes and production 1, so a station just launched is found in its setting
// state.
ImageStruct Station(int modele, int type) {
  ImageStruct s;
  s.modele = (int16_t)modele;
  s.type = (int16_t)type;
  s.tpsReglage = 2;
  s.tpsProduction = 1;
  return s;
}

}  // namespace

// TEInstant is true from its minute onwards, TEInstantPile during that minute only: for 50, minute
// 51 still gives 1 for the first but 0 for the second.
TEST_F(Evenements, InstantEtInstantPile) {
  TEInstant a(&temps, 50);
  TEInstantPile p(&temps, 50);
  struct Cas {
    int minute, instant, pile;
  } cas[] = {{49, 0, 0}, {50, 1, 1}, {51, 1, 0}, {80, 1, 0}};
  for (const Cas& c : cas) {
    Minute(c.minute);
    EXPECT_EQ(a.Teste(), c.instant) << c.minute;
    EXPECT_EQ(p.Teste(), c.pile) << c.minute;
  }
  EXPECT_EQ(a.GetT(), 50);
  EXPECT_EQ(p.GetT(), 50);
}

TEST_F(Evenements, InstantsDeLHorloge) {
  Minute(120);
  // An instant of -1 asks for the next minute. It is worked out once, at construction: 120 + 1 =
  // 121, and it stays 121 when the clock moves on.
  TEInstant suivant(&temps, -1);
  EXPECT_EQ(suivant.GetT(), 121);
  EXPECT_EQ(suivant.Teste(), 0);
  Minute(121);
  EXPECT_EQ(suivant.Teste(), 1);

  Minute(37);
  // With no instant given, both kinds take the clock's minute at the time they are built.
  TEInstant maintenant(&temps);
  TEInstantPile pile(&temps);
  EXPECT_EQ(maintenant.GetT(), 37);
  EXPECT_EQ(pile.GetT(), 37);
  EXPECT_EQ(pile.Teste(), 1);

  // Each event reads the time it was given: another simulation's minute is not its own.
  TTemps autre;
  autre.SetTemps(500);
  TEInstant ailleurs(&autre, 200);
  // The clock at 500 is past 200, while the fixture's own clock, still at 37, is not.
  EXPECT_EQ(ailleurs.Teste(), 1);
  EXPECT_EQ(TEInstant(&temps, 200).Teste(), 0);
  EXPECT_EQ(TEInstantPile(&autre).GetT(), 500);
}

TEST_F(Evenements, DescriptionsEtEnregistrements) {
  char texte[TAILLE_TEXTE_EVENT];
  TEInstant a(&temps, 120);
  a.GetText(texte, sizeof texte);
  EXPECT_STREQ(texte, "à l'instant 120");
  TEInstantPile p(&temps, 7);
  p.GetText(texte, sizeof texte);
  EXPECT_STREQ(texte, "à l'instant pile 7");
  // Six bytes leave room for five and the closing zero. The à counts for two of them, so what is
  // left is "à l'".
  char court[6];
  a.GetText(court, sizeof court);  // cut, never past the buffer
  EXPECT_EQ(std::string(court).size(), 5u);

  EventStruct e = a.GetEventStruct();
  EXPECT_EQ(e.typeEvent, 264);
  EXPECT_EQ(e.instant, 120);
  EXPECT_EQ(e.nbPieces, 0);
  EXPECT_EQ(e.pLot, nullptr);
  e = p.GetEventStruct();
  EXPECT_EQ(e.typeEvent, 1264);
  EXPECT_EQ(e.instant, 7);

  // The name depends on how the event was built: with a minute it ends in "t", without one it does
  // not, and an event read from a file has no leading space.
  EXPECT_EQ(a.GetNom(), " à l'instant t");
  EXPECT_EQ(TEInstant(&temps).GetNom(), " à l'instant");
}

TEST_F(Evenements, MotsDuFichier) {
  TEInstant a(&temps, 300);
  TFicEcriture ecr;
  a.SauverEvent(ecr);
  // One 16-bit word, low byte first: 300 is 0x012C, hence 2C then 01.
  ASSERT_EQ(ecr.data, (std::vector<uint8_t>{0x2C, 0x01}));
  TFicLecture lec(ecr.data);
  TEInstant relu(&temps, lec, 1);
  EXPECT_EQ(relu.GetT(), 300);
  EXPECT_EQ(relu.GetNom(), "à l'instant t");
  // The second reading takes the words again.
  TFicLecture lec2(std::vector<uint8_t>{0xFF, 0xFF});
  relu.MisAJourPt(lec2, nullptr, nullptr, nullptr);
  // The word is signed, so FFFF reads as -1. It is kept as it is: only the constructor turns -1
  // into the next minute.
  EXPECT_EQ(relu.GetT(), -1);
}

TEST_F(Evenements, LaPaireDetruitSonEvenementEtSonAction) {
  std::vector<std::string> journal;
  int detruites = 0;
  {
    // The inner block ends the list's life before the count is checked. Destroying the list
    // destroys its pairs, and each pair its two halves, either of which may be null. Two of the
    // three pairs hold a Trace, hence 2.
    TListeEA liste;
    liste.Append(new TEA(new TEInstantPile(&temps, 3), new Trace(&journal, "a", &detruites)));
    liste.Append(new TEA(nullptr, new Trace(&journal, "b", &detruites)));
    liste.Append(new TEA(new TEInstant(&temps, 4), nullptr));
  }
  EXPECT_EQ(detruites, 2);
}

TEST_F(Evenements, RejeuMinuteParMinuteDansLOrdre) {
  std::vector<std::string> journal;
  TPerroquet perroquet(&temps);
  // Minutes 0 and 5 are appended in turn, so the log shows that the pairs are picked by their
  // minute and, within one minute, done in the order they were appended.
  perroquet.Append(new TEA(new TEInstantPile(&temps, 0), new Trace(&journal, "0a")));
  perroquet.Append(new TEA(new TEInstantPile(&temps, 5), new Trace(&journal, "5a")));
  perroquet.Append(new TEA(new TEInstantPile(&temps, 0), new Trace(&journal, "0b")));
  perroquet.Append(new TEA(new TEInstantPile(&temps, 5), new Trace(&journal, "5b")));
  temps.SetEtatExec(BIS);
  // Minute 0 is replayed during the first tick with the clock reading 0.
  Minute(0);
  perroquet.Top(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"0a", "0b"}));
  for (int t = 1; t <= 6; ++t) {
    Minute(t);
    perroquet.Top(t);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"0a", "0b", "5a", "5b"}));
}

TEST_F(Evenements, PasDeRejeuHorsDuModeBis) {
  std::vector<std::string> journal;
  TPerroquet perroquet(&temps);
  EXPECT_EQ(perroquet.GetStopTime(), 4800);
  perroquet.Append(new TEA(new TEInstantPile(&temps, 5), new Trace(&journal, "x")));
  for (int mode : {MANUEL, PROG}) {
    temps.SetEtatExec(mode);
    Minute(5);
    perroquet.Top(5);
  }
  EXPECT_TRUE(journal.empty());
  // The same pair at the same minute is now done: the calls in the other modes had neither
  // executed nor removed it.
  temps.SetEtatExec(BIS);
  perroquet.Top(5);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Evenements, LeReplayDitQuandIlAtteintSonHeureDArret) {
  TPerroquet perroquet(&temps);
  perroquet.SetStopTime(3);
  struct Cas {
    int mode, minute;
    bool arret;
  } cas[] = {{BIS, 2, false}, {BIS, 3, true}, {BIS, 4, true}, {MANUEL, 3, false}, {PROG, 4, false}};
  // The answer is true from the stop time onwards, not only at it, so minute 4 still says stop
  // when the limit is 3. In the other modes the limit counts for nothing.
  for (const Cas& c : cas) {
    temps.SetEtatExec(c.mode);
    Minute(c.minute);
    EXPECT_EQ(perroquet.Top(c.minute), c.arret) << c.mode << " " << c.minute;
  }
  // A recorder without a clock has no mode to read; it must answer false even at 4800, its default
  // stop time.
  EXPECT_FALSE(TPerroquet(nullptr).Top(4800));
}

TEST_F(Evenements, OubliDesPairesApresUneMinute) {
  TPerroquet perroquet(&temps);
  perroquet.SupprimeEA(300);  // empty: nothing
  EXPECT_TRUE(perroquet.IsVide());
  std::vector<std::string> journal;
  int detruites = 0;
  for (int t : {301, 100, 300, 301, 500, 299})
    perroquet.Append(
        new TEA(new TEInstantPile(&temps, t), new Trace(&journal, std::to_string(t).c_str(), &detruites)));
  // Only pairs strictly later than the minute go: 301 twice and 500, three in all. The pair at 300
  // stays, and the rest keep their order.
  perroquet.SupprimeEA(300);
  EXPECT_EQ(detruites, 3);
  std::vector<int> restes;
  for (perroquet.Init(); !perroquet.IsFin(); perroquet.Suivant())
    restes.push_back(static_cast<TEA*>(perroquet.Courant())->GetE()->GetT());
  EXPECT_EQ(restes, (std::vector<int>{100, 300, 299}));
}

TEST_F(Evenements, ActionsSurLesStations) {
  TEntree entree(nullptr, Station(0, 1));
  TPoste poste(nullptr, Station(2, 2));
  TTransfert lien(nullptr, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0));
  // Six pieces wait at the exit of the entry. The first transfer takes 2, which leaves 4 for the
  // automatic one once the link is free.
  entree.GetPConnexion(3)->n = 6;

  TALanceProd lance(&poste);
  EXPECT_EQ(lance.GetNom(), "Lancement Production");
  lance.Execute();
  EXPECT_EQ(poste.lance, 1);
  EXPECT_EQ(poste.GetEtat(), REGLAGE);

  TATransfert deux(&lien, 2);
  EXPECT_EQ(deux.GetNom(), "Transfert");
  deux.Execute();
  EXPECT_EQ(lien.GetNbEnCours(), 2);
  TATransfertTout tout(&lien);
  EXPECT_EQ(tout.GetNom(), "Transfert tout");
  tout.Execute();  // a batch is in transit: the automatic transfer sends nothing
  EXPECT_EQ(lien.GetNbEnCours(), 2);
  // One step of the link delivers the batch of 2; only then does the automatic transfer send the
  // remaining 4.
  lien.Top();
  tout.Execute();
  EXPECT_EQ(lien.GetNbEnCours(), 4);

  // The beep is the workshop's: the simulation hands it to whoever hears it, a batch to nobody.
  TSimulation simulation;
  std::vector<int> bips;
  TABeep beep(&simulation);
  // Nobody listens yet, so this beep must pass without effect; the single -1 in bips comes from
  // the second call.
  beep.Execute();
  simulation.bip = [&](int kind) { bips.push_back(kind); };
  beep.Execute();
  EXPECT_EQ(bips, std::vector<int>{-1});
  EXPECT_EQ(TAMatiere(&entree, 3).GetNom(), "Matière 1ère");
}

TEST_F(Evenements, OubliDesPairesDUnObjetSupprime) {
  TEntree entree(nullptr, Station(0, 1));
  TPoste poste(nullptr, Station(2, 2));
  TPoste autre(nullptr, Station(2, 2));
  TTransfert lien(nullptr, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0));
  TTransfert lien2(nullptr, &entree, entree.GetPConnexion(3), &autre, autre.GetPConnexion(0));

  TPerroquet perroquet(&temps);
  // The list is emptied and filled anew each time. Every pair has its own minute, so the minutes
  // left over tell which pairs survived.
  auto remplit = [&] {
    perroquet.Vide();
    perroquet.Append(new TEA(new TEInstantPile(&temps, 1), new TALanceProd(&poste)));
    perroquet.Append(new TEA(new TEInstantPile(&temps, 2), new TATransfert(&lien, 3)));
    perroquet.Append(new TEA(new TEInstantPile(&temps, 3), new TAMatiere(&entree, 4)));
    perroquet.Append(new TEA(new TEInstantPile(&temps, 4), new TATransfertTout(&lien)));
    perroquet.Append(new TEA(new TEInstantPile(&temps, 5), new TALanceProd(&autre)));
    perroquet.Append(new TEA(new TEInstantPile(&temps, 6), new TATransfertTout(&lien2)));
    perroquet.Append(new TEA(new TEInstantPile(&temps, 7), new TABeep(nullptr)));
  };
  auto minutes = [&] {
    std::vector<int> v;
    for (perroquet.Init(); !perroquet.IsFin(); perroquet.Suivant())
      v.push_back(static_cast<TEA*>(perroquet.Courant())->GetE()->GetT());
    return v;
  };
  // A station goes with its links: the pairs on those links go too.
  remplit();
  // SupprimeEA also takes a minute or a link; the cast makes plain that the station is meant. Pair
  // 1 launches this station and pairs 2 and 4 use its link, so 3, 5, 6 and 7 remain.
  perroquet.SupprimeEA(static_cast<TImage*>(&poste));
  EXPECT_EQ(minutes(), (std::vector<int>{3, 5, 6, 7}));
  // Pair 3 brings material to the entry and pair 6 uses lien2, which starts there. Only the other
  // station's launch and the beep are left.
  perroquet.SupprimeEA(static_cast<TImage*>(&entree));
  EXPECT_EQ(minutes(), (std::vector<int>{5, 7}));
  remplit();
  perroquet.SupprimeEA(&lien);
  EXPECT_EQ(minutes(), (std::vector<int>{1, 3, 5, 6, 7}));
  perroquet.SupprimeEA(static_cast<TLiaison*>(&lien2));
  EXPECT_EQ(minutes(), (std::vector<int>{1, 3, 5, 7}));
}

// ---- Replay through the real tick ----------------------------------------------------------

TEST(RejeuAtelier, MinuteZeroAuPremierTickHorlogeAZero) {
  Atelier a;
  TEntree* e = a.AjouteEntree("E", 10, 20, 20);
  TPoste* p = a.AjouteOperation("P", 1, 2, 2, 200, 20);
  TTransfert* l = a.Relie(e, p, 0, 1);
  e->GetPConnexion(3)->n = 3;
  std::vector<std::string> journal;
  // The pair appended below takes ownership, and this pointer stays usable while the pair is in
  // the recorder. The log is destroyed before the workshop, which does no harm as Trace's
  // destructor never touches it.
  auto* trace = new Trace(&journal, "t");
  TPerroquet* r = a.fen().GetPerroquet();
  trace->temps = r->GetPTemps();
  r->Append(new TEA(new TEInstantPile(r->GetPTemps(), 0), new TATransfertTout(l)));
  r->Append(new TEA(new TEInstantPile(r->GetPTemps(), 0), trace));
  a.temps().SetEtatExec(BIS);
  a.Message();
  // The tick ends at minute 1, but the action noted minute 0: the replay runs before the clock
  // moves on.
  EXPECT_EQ(a.Minute(), 1);
  EXPECT_EQ(trace->minutes, (std::vector<int>{0}));
  // Sent before the transit step of minute 1, with a transfer time of 1: delivered in it.
  EXPECT_EQ(p->GetPConnexion(0)->n, 3);
  a.JusquA(5);
  EXPECT_EQ(journal.size(), 1u);
}

// Three ticks lead to the stop time of 3. The display still runs after the second in both modes;
// after the third it has stopped in BIS only.
TEST(RejeuAtelier, ArretALHeureDArretEnModeBisSeulement) {
  for (int mode : {BIS, MANUEL}) {
    Atelier a;
    a.fen().GetPerroquet()->SetStopTime(3);
    a.temps().SetEtatExec(mode);
    TAffTemps* aff = a.temps().pAffTemps;
    a.Message();
    a.Message();
    EXPECT_EQ(aff->enMarche, 1) << mode;
    a.Message();
    EXPECT_EQ(a.Minute(), 3);
    EXPECT_EQ(aff->enMarche, mode == BIS ? 0 : 1) << mode;
  }
}
