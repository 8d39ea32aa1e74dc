/*
 * Checks that a workshop saved as a KAV file keeps a fixed byte layout, comes back whole, and that
 * a refused load or save changes nothing. The fixture builds a reference workshop whose bytes are
 * either examined at known offsets or altered and loaded again. Loading has two stages:
 * LitSimulation parses and checks the bytes into a description, then AppliqueSimulation puts that
 * description in the window; ChargeSimulation adds the file on disk and a confirmation. The
 * refusal tests take a snapshot first and compare it after the failed attempts, so any partial
 * change shows up.
 */
#include "editor/fichier.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "planning/tfenprog.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "support/atelier.h"
#include "support/fichiers.h"

namespace fs = std::filesystem;

namespace {

// Low byte first. The detour through uint16_t gives back the sign: FF FF reads as 65535, then -1.
// The caller must make sure that o + 1 is inside b, as nothing checks it here.
int16_t Lit16(const std::vector<uint8_t>& b, size_t o) { return (int16_t)(uint16_t)(b[o] | (b[o + 1] << 8)); }
int32_t Lit32(const std::vector<uint8_t>& b, size_t o) {
  // Each byte is widened to uint32_t before its shift, so that a high byte of 0x80 or more does
  // not overflow a signed int. For 12000 the bytes are E0 2E 00 00.
  return (int32_t)((uint32_t)b[o] | ((uint32_t)b[o + 1] << 8) | ((uint32_t)b[o + 2] << 16) |
                   ((uint32_t)b[o + 3] << 24));
}
// Writes the low 16 bits in the order Lit16 reads them, so negative values survive: -5 becomes FB
// FF. Higher bits are dropped silently, and b must already hold both bytes.
void Ecrit16(std::vector<uint8_t>& b, size_t o, int v) {
  b[o] = (uint8_t)(v & 0xFF);
  b[o + 1] = (uint8_t)((v >> 8) & 0xFF);
}

// Serialises the workshop in memory, without touching the disk. The check is an EXPECT because an
// ASSERT can only be used in a function returning void; a failed write is reported and the bytes
// gathered so far are still returned.
std::vector<uint8_t> Octets(TFenPrinc& fen) {
  TFicEcriture f;
  EXPECT_TRUE(EcritSimulation(fen, f));
  return f.data;
}

// Offsets in the file of the workshop built by Construit: five stations, four links.
constexpr size_t DEBUT_POSTES = 152;
// A station record takes 48 bytes, so this is 152 + 240 = 392. The rank of the reference exit and
// the number of links follow, two bytes each, and the links start at 396.
constexpr size_t RANG_MAX = DEBUT_POSTES + 5 * 48;
constexpr size_t DEBUT_LIAISONS = RANG_MAX + 4;
constexpr size_t LIAISON_PTS = DEBUT_LIAISONS + 14;  // the link with three points
// A link is a 14-byte header followed by 14 bytes per intermediate point. The link with three
// points starts at 410 and takes 14 + 42 bytes, which puts this one at 466 and the end of the file
// at 494.
constexpr size_t LIAISON_LOT = LIAISON_PTS + 14 + 3 * 14;
constexpr size_t FIN = LIAISON_LOT + 14 + 14;

// Gives each test its own workshop and its own temporary directory. The workshop starts empty;
// tests that need content call Construit, and until then the station pointers are null.
class Fichier : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's directory. A leftover with the same name is removed before the directory
    // is created.
    dossier = fs::temp_directory_path() / ("kav_fichier_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  void TearDown() override {
    // With an error_code these calls report a failure instead of throwing, so cleaning up cannot
    // make a test fail. Owner rights are put back on the directory first, since its entries cannot
    // be deleted without them.
    std::error_code ec;
    fs::permissions(dossier, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dossier, ec);
  }

  // Entry, operation, assembly, two exits (the first one the reference); a link with three
  // intermediate points and one with a transfer lot of 3.
  void Construit() {
    // The order of these calls is part of the fixture: it fixes the station ranks 0 to 4 and the
    // link ranks 0 to 3, on which the offsets above and the table of damaged values rely.
    e = at.AjouteEntree("Entrée", 100, 20, 40);
    p = at.AjouteOperation("Opération", 3, 10, 5, 120, 40);
    m = at.AjouteMontage("Montage", 1, 2, 3, 240, 20);
    s = at.AjouteSortie("Sortie", 1500, 380, 40);
    at.AjouteSortie("Rebut", 10, 380, 160);
    at.Relie(e, p, 0, 2);
    TTransfert* l = at.Relie(p, m, 0, 1);
    // Inserting at FinPtInter appends, so the points stay in the order 200, 210, 220 that the
    // layout test expects.
    l->Insere(200, 70, l->FinPtInter());
    l->Insere(210, 45, l->FinPtInter());
    l->Insere(220, 50, l->FinPtInter());
    TTransfert* lot = at.Relie(e, m, 1, 4);
    lot->SetLotTransfert(3);
    at.Relie(m, s, 0, 0);
    at.fen().simulation.SetSortieMax(s);
    at.Tresorerie(20000, 3000);
    at.fen().idAtelier = 1234;
  }

  fs::path Chemin(const char* nom) const { return dossier / nom; }

  // What the user sees of the workshop, to tell that a refused load changed nothing.
  struct Etat {
    std::vector<uint8_t> octets;
    std::string nomFichier, caption;
    // Kept as an address, not as content: a load that replaced the stations by equal ones would
    // leave the bytes the same, but the pointer can give it away.
    TImage* premier;
    int minute;
    int32_t tresor;
  };
  // The saved bytes cover what the file holds; the clock, the current treasury, the caption and
  // the file name are taken separately because a run or a load can change them without the bytes
  // showing it.
  Etat Releve() {
    TresorStruct t;
    at.tresor().GetTresorStruct(t);
    return Etat{Octets(at.fen()),      at.fen().nomFichier,
                at.fen().GetCaption(), static_cast<TImage*>(at.fen().listeImage.Premier()),
                at.Minute(),           t.tresor};
  }
  void AttendInchange(const Etat& avant) {
    const Etat apres = Releve();
    EXPECT_EQ(apres.octets, avant.octets);
    EXPECT_EQ(apres.nomFichier, avant.nomFichier);
    EXPECT_EQ(apres.caption, avant.caption);
    EXPECT_EQ(apres.premier, avant.premier);
    EXPECT_EQ(apres.minute, avant.minute);
    EXPECT_EQ(apres.tresor, avant.tresor);
  }

  Atelier at;
  TEntree* e = nullptr;
  TPoste* p = nullptr;
  TPoste* m = nullptr;
  TSortie* s = nullptr;
  fs::path dossier;
};

TEST_F(Fichier, AtelierVideFait156Octets) {
  at.Tresorerie(12000, 2500);
  at.fen().idAtelier = -7;
  const std::vector<uint8_t> b = Octets(at.fen());
  ASSERT_EQ(b.size(), (size_t)TAILLE_FICHIER_VIDE);
  EXPECT_EQ(std::memcmp(b.data(), "KAV 2.0\0", 8), 0);
  EXPECT_EQ(Lit16(b, 8), -7);
  // Placements in file order: treasury, clock, balance, machines, history, programme.
  TWindow* ordre[6] = {at.fen().pFenTresor, at.fen().pFenTemps, at.fen().pFenMereBilan,
                       at.fen().pFenMach,   at.fen().pFenHisto, at.fen().pFenMereProg};
  for (int i = 0; i < 6; ++i) {
    WINDOWPLACEMENT wp;
    ordre[i]->GetWindowPlacement(&wp);
    // The placements follow the 8-byte signature and the 2-byte workshop number, 22 bytes each:
    // for the machine window, i = 3 gives 10 + 66 = 76. Inside one, the show command is at +4 and
    // the left, top, right and bottom edges are at +14 to +20.
    const size_t o = 10 + 22 * (size_t)i;
    EXPECT_EQ(Lit16(b, o), 22) << i;
    EXPECT_EQ(Lit16(b, o + 4), wp.showCmd) << i;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Lit16(b, o + 14 + 2 * (size_t)k), wp.rcNormalPosition[k]) << i;
  }
  EXPECT_EQ(Lit16(b, 10 + 14), 211);  // the treasury window comes first
  EXPECT_EQ(Lit16(b, 10 + 16), 10);
  EXPECT_EQ(Lit32(b, 142), 12000);
  EXPECT_EQ(Lit32(b, 146), 2500);
  EXPECT_EQ(Lit16(b, 150), 0);
  // With no stations the rank of the reference exit comes straight after their count, and -1
  // stands for no such exit. The link count closes the file at 156 bytes.
  EXPECT_EQ(Lit16(b, 152), -1);
  EXPECT_EQ(Lit16(b, 154), 0);
}

TEST_F(Fichier, EnregistrementDesPostesEtDesLiaisons) {
  Construit();
  const std::vector<uint8_t> b = Octets(at.fen());
  ASSERT_EQ(b.size(), FIN);
  EXPECT_EQ(Lit16(b, 150), 5);
  // Station 0: the entry, its name in one byte per character.
  EXPECT_EQ(Lit16(b, DEBUT_POSTES), VERT);
  // The literal is cut after \xE9 because the next letter, e, is also a hexadecimal digit and
  // would be taken into the escape. The seven bytes compared are the six letters and the closing
  // zero.
  EXPECT_EQ(std::memcmp(&b[DEBUT_POSTES + 2],
                        "Entr\xE9"
                        "e\0",
                        7),
            0);
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 32), 0);    // template
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 34), 1);    // type
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 42), 100);  // price
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 44), 20);
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 46), 40);
  // Station 1: the operation station's machine and times.
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 48 + 36), 3);
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 48 + 38), 10);
  EXPECT_EQ(Lit16(b, DEBUT_POSTES + 48 + 40), 5);
  // Ranks count from 0, so the fourth record is 3.
  EXPECT_EQ(Lit16(b, RANG_MAX), 3);  // the reference exit is the fourth record
  EXPECT_EQ(Lit16(b, RANG_MAX + 2), 4);
  // The link with three points: 14 + 3 x 14 bytes, points in order.
  EXPECT_EQ(Lit16(b, LIAISON_PTS + 0), 1);
  // Connection 3 is the output of an operation station and the lower numbers are inputs. The
  // header thus reads: from station 1, output 3, to station 2, input 0, with 3 points.
  EXPECT_EQ(Lit16(b, LIAISON_PTS + 2), 3);
  EXPECT_EQ(Lit16(b, LIAISON_PTS + 4), 2);
  EXPECT_EQ(Lit16(b, LIAISON_PTS + 6), 0);
  EXPECT_EQ(Lit16(b, LIAISON_PTS + 8), 3);
  const int pts[3][2] = {{200, 70}, {210, 45}, {220, 50}};
  for (size_t k = 0; k < 3; ++k) {
    // A point keeps its x at +10 and its y at +12 of its own 14 bytes; the first x is therefore at
    // 410 + 14 + 10 = 434.
    EXPECT_EQ(Lit16(b, LIAISON_PTS + 14 + 14 * k + 10), pts[k][0]);
    EXPECT_EQ(Lit16(b, LIAISON_PTS + 14 + 14 * k + 12), pts[k][1]);
  }
  EXPECT_EQ(Lit16(b, LIAISON_LOT + 6), 1);   // second input of the assembly
  EXPECT_EQ(Lit16(b, LIAISON_LOT + 10), 4);  // transfer time
  EXPECT_EQ(Lit16(b, LIAISON_LOT + 12), 3);  // transfer lot
}

TEST_F(Fichier, ChargerPuisEnregistrerRendLesMemesOctets) {
  Construit();
  const fs::path chemin = Chemin("ATELIER.KAV");
  MessageFichier msg;
  ASSERT_TRUE(SauveSimulation(at.fen(), chemin.string(), msg)) << msg.texte;
  const std::vector<uint8_t> original = LitFichier(chemin);
  EXPECT_EQ(std::string(at.fen().nomFichier), chemin.string());
  EXPECT_EQ(at.fen().GetCaption(), "V.U.Z. - [" + chemin.string() + "]");

  // A different workshop in memory, in the middle of a run, then the file comes back.
  at.fen().listeLiaison.Vide();
  // Stations are emptied after the links, whose two ends refer to connections of those stations.
  at.fen().listeImage.Vide();
  at.AjouteOperation("Autre", 9, 1, 1, 10, 10);
  at.fen().idAtelier = 1;
  at.Tresorerie(5, 5);
  at.JusquA(7);
  at.fen().nomFichier[0] = 0;
  int questions = 0;
  // The result is 1 when the file was loaded, 0 when it was refused and 2 when the user declined.
  // The comma in the callback counts the question and then answers yes.
  ASSERT_EQ(ChargeSimulation(
                at.fen(), chemin.string(), [&] { return ++questions, true; }, msg),
            1)
      << msg.texte;
  EXPECT_EQ(questions, 1);

  TFenPrinc& fen = at.fen();
  EXPECT_EQ(fen.idAtelier, 1234);
  EXPECT_EQ(at.Minute(), 0);
  EXPECT_EQ(std::string(fen.nomFichier), chemin.string());
  EXPECT_EQ(fen.GetCaption(), "V.U.Z. - [" + chemin.string() + "]");
  TresorStruct t;
  at.tresor().GetTresorStruct(t);
  EXPECT_EQ(t.tresorInit, 20000);
  EXPECT_EQ(t.depenses, 3000);
  EXPECT_EQ(t.tresor, 20000);
  ASSERT_EQ(fen.listeImage.nbNoeud(), 5);
  const char* noms[5] = {"Entrée", "Opération", "Montage", "Sortie", "Rebut"};
  const int types[5] = {1, 2, 2, 3, 3};
  for (int i = 0; i < 5; ++i) {
    auto* im = static_cast<TImage*>(fen.listeImage.GetPt(i));
    // A station's rank must equal its position in the list, since links and the reference exit are
    // written in the file as ranks.
    EXPECT_EQ(im->GetRang(), i);
    EXPECT_STREQ(im->GetImageStruct().nom, noms[i]);
    EXPECT_EQ(im->GetImageStruct().type, types[i]);
  }
  auto* sortie = static_cast<TImage*>(fen.listeImage.GetPt(3));
  // The exit must be the newly loaded object at rank 3, not a pointer kept from before the load.
  EXPECT_EQ(fen.simulation.GetSortieMax(), sortie);
  auto* montage = static_cast<TImage*>(fen.listeImage.GetPt(2));
  EXPECT_EQ(montage->GetImageXY().x, 240);
  EXPECT_EQ(montage->GetImageXY().y, 20);
  EXPECT_EQ(fen.pFenMach->GetNbMachine(), 2);

  ASSERT_EQ(fen.listeLiaison.nbNoeud(), 4);
  auto* l = static_cast<TTransfert*>(fen.listeLiaison.GetPt(1));
  TImage *debut = nullptr, *fin = nullptr;
  l->GetPtImage(&debut, &fin);
  EXPECT_EQ(debut, fen.listeImage.GetPt(1));
  EXPECT_EQ(fin, montage);
  // The link must be attached to the connections of the reloaded stations themselves, not only
  // name the right stations.
  EXPECT_EQ(l->GetCDebut(), debut->GetPConnexion(3));
  EXPECT_EQ(l->GetCFin(), montage->GetPConnexion(0));
  ASSERT_EQ(l->GetLPtInter().nbNoeud(), 3);
  EXPECT_EQ(static_cast<TPoint*>(l->GetLPtInter().GetPt(0))->x, 200);
  EXPECT_EQ(static_cast<TPoint*>(l->GetLPtInter().GetPt(1))->y, 45);
  EXPECT_EQ(static_cast<TPoint*>(l->GetLPtInter().GetPt(2))->x, 220);
  auto* lot = static_cast<TTransfert*>(fen.listeLiaison.GetPt(2));
  EXPECT_EQ(lot->GetTempsTransfert(), 4);
  EXPECT_EQ(lot->GetLotTransfert(), 3);
  EXPECT_EQ(lot->GetCFin(), montage->GetPConnexion(1));

  // Saving again must give the same bytes, which also covers the fields not checked one by one
  // above, such as the window placements.
  EXPECT_EQ(Octets(fen), original);
}

TEST_F(Fichier, LaDispositionDuFichierEstAppliquee) {
  std::vector<uint8_t> b = Octets(at.fen());
  // Treasury window (first placement) hidden and moved.
  Ecrit16(b, 10 + 4, SW_HIDE);
  Ecrit16(b, 10 + 14, 40);
  Ecrit16(b, 10 + 16, 50);
  Ecrit16(b, 10 + 18, 180);
  Ecrit16(b, 10 + 20, 200);
  // Reads from memory and calls the two stages directly, so neither a file on disk nor a
  // confirmation is involved.
  TFicLecture f(b);
  DescriptionSimulation d;
  MessageFichier msg;
  ASSERT_TRUE(LitSimulation(f, d, msg)) << msg.texte;
  AppliqueSimulation(at.fen(), d, "a.kav");
  EXPECT_FALSE(at.fen().pFenTresor->IsWindowVisible());
  EXPECT_FALSE(at.fen().menu->IsChecked(21));
  EXPECT_TRUE(at.fen().menu->IsChecked(20));
  WINDOWPLACEMENT wp;
  at.fen().pFenTresor->GetWindowPlacement(&wp);
  EXPECT_EQ(wp.rcNormalPosition[0], 40);
  EXPECT_EQ(wp.rcNormalPosition[3], 200);
  // The array in memory does not follow the file's order: the treasury window is first in the file
  // but has index 2 here.
  EXPECT_EQ(at.fen().placement[2].showCmd, SW_HIDE);
}

// A file may ask for a window of any 16-bit size; the program gives it one that a screen can
// show, instead of gigabytes of surface.
TEST_F(Fichier, UneFenetreDemesureeDuFichierEstBornee) {
  std::vector<uint8_t> b = Octets(at.fen());
  Ecrit16(b, 10 + 14, -30000);  // treasury window, first placement: 60000 x 60000
  Ecrit16(b, 10 + 16, -30000);
  Ecrit16(b, 10 + 18, 30000);
  Ecrit16(b, 10 + 20, 30000);
  const fs::path chemin = Chemin("demesure.kav");
  EcritFichier(chemin, b);
  MessageFichier msg;
  ASSERT_EQ(ChargeSimulation(at.fen(), chemin.string(), nullptr, msg), 1) << msg.texte;
  const RECT r = at.fen().pFenTresor->GetWindowRect();
  EXPECT_EQ(r.left, -30000);
  // The width asked for is 30000 - (-30000) = 60000, brought down to 4096. The left edge stays
  // where the file put it; only the size is bounded.
  EXPECT_EQ(r.Width(), 4096);
  EXPECT_EQ(r.Height(), 4096);
  EXPECT_LE(at.fen().pFenTresor->GetClientRect().right, 4096);
}

// The machine chart is as tall as its rows: a large workshop's chart is far taller than any
// screen, and at some 740 machines taller than a 16-bit coordinate. The file must still load,
// with the chart sized for its rows again.
TEST_F(Fichier, GrandAtelierSeRecharge) {
  // The first count already makes the chart taller than 4096, the bound applied to the treasury
  // window above; the second goes past what a 16-bit coordinate can hold.
  for (int machines : {95, 800}) {
    SCOPED_TRACE(machines);
    TFenPrinc& fen = at.fen();
    fen.listeLiaison.Vide();
    fen.listeImage.Vide();
    for (int k = 0; k < machines; ++k) {
      auto* poste = new TPoste(&fen, Operation(("Poste " + std::to_string(k + 1)).c_str(), k + 1, 5, 2));
      // Ten stations per row keep the coordinates small even for the largest workshop: the last of
      // 800 is at x = 1010, y = 5550. Positions close to the 16-bit limit would make the load
      // fail.
      poste->SetImageXY(20 + (k % 10) * 110, 20 + (k / 10) * 70);
      fen.listeImage.Append(poste);
    }
    fen.DimensionneFenMach();
    const int hauteur = fen.pFenMach->GetHauteurFixe();
    ASSERT_GT(hauteur, 4096);
    const fs::path chemin = Chemin("grand.kav");
    MessageFichier msg;
    ASSERT_TRUE(SauveSimulation(fen, chemin.string(), msg)) << msg.texte;
    const std::vector<uint8_t> ecrit = LitFichier(chemin);
    const size_t mach = 76;  // the machine window's placement
    // A bottom edge written modulo 65536 would turn negative, 35000 reading as -30536, and the
    // loader refuses a placement whose edges are reversed. The saved edges must therefore stay in
    // order whatever the real height.
    EXPECT_GE(Lit16(ecrit, mach + 20), Lit16(ecrit, mach + 16));
    EXPECT_GE(Lit16(ecrit, mach + 18), Lit16(ecrit, mach + 14));

    // Emptying the workshop and resizing the chart first means the height found after the load
    // comes from the load, not from the state left by the save.
    fen.listeImage.Vide();
    fen.DimensionneFenMach();
    ASSERT_EQ(ChargeSimulation(fen, chemin.string(), nullptr, msg), 1) << msg.texte;
    EXPECT_EQ(fen.listeImage.nbNoeud(), machines);
    EXPECT_EQ(fen.pFenMach->GetNbMachine(), machines);
    EXPECT_EQ(fen.pFenMach->GetHauteurFixe(), hauteur);
    EXPECT_EQ(fen.pFenMach->GetWindowRect().Height(), hauteur);
    EXPECT_EQ(Octets(fen), ecrit);
  }
}

TEST_F(Fichier, LeChargementRepartDeZero) {
  Construit();
  std::vector<uint8_t> b = Octets(at.fen());
  // The treasury takes four bytes but only the low two are rewritten. That is enough because the
  // upper half is already zero for 20000 and 15000 also fits in 16 bits.
  Ecrit16(b, 142, 15000);  // another initial treasury in the file
  e->Achete(3);
  at.JusquA(5);
  TFenMereBilan* bilan = at.fen().pFenMereBilan;
  bilan->MisAJour(0);
  ASSERT_EQ(bilan->GetBilan(0)->listeEtatImage.nbNoeud(), 5);
  // Leaves an editing state and a selected station behind. The selection has to be cleared by the
  // load, since the station it points to is replaced.
  at.fen().etat = 3;
  at.fen().pImageSel = e;

  TFicLecture f(b);
  DescriptionSimulation d;
  MessageFichier msg;
  ASSERT_TRUE(LitSimulation(f, d, msg));
  AppliqueSimulation(at.fen(), d, "b.kav");
  EXPECT_EQ(at.Minute(), 0);
  EXPECT_EQ(at.fen().etat, 0);
  EXPECT_EQ(at.fen().pImageSel, nullptr);
  // Balance rows go, their instant stays.
  EXPECT_EQ(bilan->GetBilan(0)->listeEtatImage.nbNoeud(), 0);
  EXPECT_EQ(bilan->GetBilan(0)->GetTemps(), 5);
  TresorStruct t;
  at.tresor().GetTresorStruct(t);
  EXPECT_EQ(t.tresor, 15000);
  EXPECT_EQ(t.achats, 0);
  // The history restarts from the file's treasury, and entry 3 must be back to -1 although the
  // clock had run to minute 5.
  EXPECT_EQ(at.fen().histo.tabTresor[0], 15000);
  EXPECT_EQ(at.fen().histo.tabTresor[3], -1);
}

TEST_F(Fichier, FichierIntrouvableOuEnLectureSeule) {
  Construit();
  MessageFichier msg;
  const Etat avant = Releve();
  EXPECT_EQ(ChargeSimulation(at.fen(), Chemin("absent.kav").string(), nullptr, msg), 0);
  EXPECT_EQ(msg.texte, "Fichier inexistant");
  EXPECT_EQ(msg.titre, "Ouvrir fichier simulation");
  EXPECT_EQ(msg.style, (unsigned)(MB_OK | MB_ICONEXCLAMATION));
  AttendInchange(avant);

  // The missing-file checks above have already run by this point; the skip ends only the read-only
  // part.
  if (geteuid() == 0) GTEST_SKIP() << "root opens any file for writing: the read-only case shows nothing";
  const fs::path chemin = Chemin("lecture.kav");
  EcritFichier(chemin, avant.octets);
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Loading must need read access only. With a null callback no confirmation is asked and the load
  // goes ahead.
  EXPECT_EQ(ChargeSimulation(at.fen(), chemin.string(), nullptr, msg), 1) << msg.texte;
}

TEST_F(Fichier, AnnulerLaConfirmationNeChangeRien) {
  Construit();
  const fs::path chemin = Chemin("c.kav");
  std::vector<uint8_t> b = Octets(at.fen());
  // The file differs from memory by its workshop number, so a load that went ahead despite the
  // refusal would show as 99 instead of 1234.
  Ecrit16(b, 8, 99);
  EcritFichier(chemin, b);
  at.JusquA(3);
  const Etat avant = Releve();
  MessageFichier msg;
  EXPECT_EQ(ChargeSimulation(
                at.fen(), chemin.string(), [] { return false; }, msg),
            2);
  AttendInchange(avant);
  EXPECT_EQ(at.fen().idAtelier, 1234);
}

// Every cut of a real file is refused before anything in memory changes.
TEST_F(Fichier, FichierTronqueRefuseATouteLongueur) {
  Construit();
  const std::vector<uint8_t> complet = Octets(at.fen());
  ASSERT_EQ(complet.size(), FIN);
  at.JusquA(4);
  const Etat avant = Releve();
  const fs::path chemin = Chemin("coupe.kav");
  // Takes each proper prefix, from the empty file to 493 bytes out of 494. Below 8 bytes the
  // signature is incomplete and the file is not recognised; from 8 on it is recognised but
  // reported as cut short.
  for (size_t n = 0; n < complet.size(); ++n) {
    EcritFichier(chemin, std::vector<uint8_t>(complet.begin(), complet.begin() + (long)n));
    MessageFichier msg;
    bool question = false;
    ASSERT_EQ(ChargeSimulation(
                  at.fen(), chemin.string(), [&] { return question = true; }, msg),
              0)
        << n;
    // The user must not be asked to give up the current workshop for a file that cannot be loaded,
    // so the question may only come once the whole file has been checked.
    EXPECT_FALSE(question) << n;
    EXPECT_EQ(msg.titre, "Ouvrir fichier simulation") << n;
    EXPECT_EQ(msg.texte, n < 8 ? "Ce fichier n'est pas un fichier KAV " : "Fichier KAV incomplet") << n;
  }
  AttendInchange(avant);
}

// One alteration of a good file: the value is written at the offset as 16 bits, or as a single
// byte inside the 8-byte signature. The text is only the start of the expected message, the title
// is compared whole.
struct Defaut {
  const char* nom;
  size_t offset;
  int valeur;
  const char* debutTexte;  // the message starts with this
  const char* titre;
};

TEST_F(Fichier, ValeursQuiNeDesignentRienRefusees) {
  const char* endommage = "Fichier KAV endommagé";
  const char* ouvrir = "Ouvrir fichier simulation";
  const char* erreur = "ERREUR Procédure Trt_Ouvrir";
  const size_t op = DEBUT_POSTES + 48;  // the operation station's record
  // Most values sit just outside a valid range: ranks go from 0 to 4, so 5 names no station. Where
  // a wrong count makes the reader take other data for a record, only "Fichier KAV" is required,
  // which accepts both the damaged and the incomplete message: a sixth station would be read from
  // offset 392, over the exit rank and the links. A thousand more stations simply run out of
  // bytes.
  const Defaut defauts[] = {
      {"signature", 4, '1', "Ce fichier n'est pas un fichier KAV ", ouvrir},
      {"signature sans zéro", 7, 'x', "Ce fichier n'est pas un fichier KAV ", ouvrir},
      {"placement à l'envers en largeur", 10 + 18, -5, endommage, ouvrir},
      {"placement à l'envers en hauteur", 10 + 20, -5, endommage, ouvrir},
      {"nombre de postes négatif", 150, -1, endommage, ouvrir},
      {"un poste de plus", 150, 6, "Fichier KAV", ouvrir},
      {"mille postes de plus", 150, 1000, "Fichier KAV incomplet", ouvrir},
      {"couleur 16", op, 16, endommage, ouvrir},
      {"couleur négative", op, -1, endommage, ouvrir},
      {"modèle 4", op + 32, 4, endommage, ouvrir},
      {"modèle négatif", op + 32, -1, endommage, ouvrir},
      {"type 0", op + 34, 0, endommage, ouvrir},
      {"type 4", op + 34, 4, endommage, ouvrir},
      {"type d'une entrée sur un modèle d'opération", op + 34, 1, endommage, ouvrir},
      {"poste au bord des coordonnées", op + 44, 32740, endommage, ouvrir},
      {"Sortie Maxi hors des postes", RANG_MAX, 5, endommage, ouvrir},
      {"Sortie Maxi sur une entrée", RANG_MAX, 0, endommage, ouvrir},
      {"Sortie Maxi -2", RANG_MAX, -2, endommage, ouvrir},
      {"nombre de liaisons négatif", RANG_MAX + 2, -1, endommage, ouvrir},
      {"une liaison de plus", RANG_MAX + 2, 5, "Fichier KAV incomplet", ouvrir},
      {"poste de départ absent", LIAISON_PTS, 5, "Impossible de trouver pIDebut", erreur},
      {"poste de départ négatif", LIAISON_PTS, -1, "Impossible de trouver pIDebut", erreur},
      {"poste d'arrivée absent", LIAISON_PTS + 4, 77, "Impossible de trouver pIFin", erreur},
      {"départ d'une entrée", LIAISON_PTS + 2, 0, endommage, ouvrir},
      {"départ hors des connexions", LIAISON_PTS + 2, 4, endommage, ouvrir},
      {"arrivée sur la sortie", LIAISON_PTS + 6, 3, endommage, ouvrir},
      {"arrivée négative", LIAISON_PTS + 6, -1, endommage, ouvrir},
      {"arrivée sur une entrée absente", DEBUT_LIAISONS + 6, 1, endommage, ouvrir},  // operation: one input
      {"nombre de points négatif", LIAISON_PTS + 8, -1, endommage, ouvrir},
      {"un point de plus", LIAISON_PTS + 8, 4, "Fichier KAV incomplet", ouvrir},
      {"un point de moins", LIAISON_PTS + 8, 2, "Fichier KAV", ouvrir},
  };
  Construit();
  const std::vector<uint8_t> bon = Octets(at.fen());
  at.JusquA(2);
  const Etat avant = Releve();
  const fs::path chemin = Chemin("defaut.kav");
  for (const Defaut& d : defauts) {
    std::vector<uint8_t> b = bon;
    // A 16-bit write at offset 7 would also change the first byte of the workshop number, so
    // signature cases replace one byte only.
    if (d.offset < 8) b[d.offset] = (uint8_t)d.valeur;
    else Ecrit16(b, d.offset, d.valeur);
    EcritFichier(chemin, b);
    MessageFichier msg;
    bool question = false;
    // EXPECT rather than ASSERT, so one failing case does not hide those after it; the case name
    // is added to each message.
    EXPECT_EQ(ChargeSimulation(
                  at.fen(), chemin.string(), [&] { return question = true; }, msg),
              0)
        << d.nom;
    EXPECT_FALSE(question) << d.nom;
    // rfind from position 0 can only match at the start, so a result of 0 means the message begins
    // with the expected text.
    EXPECT_EQ(msg.texte.rfind(d.debutTexte, 0), 0u) << d.nom << ": " << msg.texte;
    EXPECT_EQ(msg.titre, d.titre) << d.nom;
  }
  // A name without its zero, and bytes after the last link.
  {
    std::vector<uint8_t> b = bon;
    // Fills the whole 30-byte name field, which ends just before the template at +32. A name that
    // leaves no room for its zero must be refused.
    std::memset(&b[op + 2], 'A', 30);
    EcritFichier(chemin, b);
    MessageFichier msg;
    EXPECT_EQ(ChargeSimulation(at.fen(), chemin.string(), nullptr, msg), 0);
    EXPECT_EQ(msg.texte.rfind(endommage, 0), 0u) << msg.texte;
  }
  {
    std::vector<uint8_t> b = bon;
    // One extra byte is enough for a refusal: the file must end exactly with its last link.
    b.push_back(0);
    EcritFichier(chemin, b);
    MessageFichier msg;
    EXPECT_EQ(ChargeSimulation(at.fen(), chemin.string(), nullptr, msg), 0);
    EXPECT_EQ(msg.texte.rfind(endommage, 0), 0u) << msg.texte;
  }
  // Compared before the good file is loaded below, which does replace the workshop.
  AttendInchange(avant);
  // The good file still loads.
  EcritFichier(chemin, bon);
  MessageFichier msg;
  EXPECT_EQ(ChargeSimulation(at.fen(), chemin.string(), nullptr, msg), 1) << msg.texte;
}

TEST_F(Fichier, EnregistrementRateNeChangeRien) {
  Construit();
  const fs::path chemin = Chemin("garde.kav");
  MessageFichier msg;
  ASSERT_TRUE(SauveSimulation(at.fen(), chemin.string(), msg));
  const std::vector<uint8_t> precedent = LitFichier(chemin);
  const std::string caption = at.fen().GetCaption();

  // The workshop changes, then the file is made read-only.
  at.AjouteSortie("Nouvelle", 1, 500, 300);
  // There is no skip for root here, although root could open the file for writing: the refusal has
  // to come from the file's permissions.
  fs::permissions(chemin, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(SauveSimulation(at.fen(), chemin.string(), msg));
  EXPECT_EQ(msg.titre, "Enregistrer fichier simulation");
  EXPECT_EQ(msg.texte, "Impossible d'enregistrer le fichier " + chemin.string() + " : fichier en lecture seule");
  EXPECT_EQ(msg.style, (unsigned)(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(LitFichier(chemin), precedent);
  EXPECT_EQ(fs::status(chemin).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
  // The directory must hold the original file alone, so a failed save may not leave a temporary
  // file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(chemin.parent_path()), fs::directory_iterator()), 1);
  EXPECT_EQ(std::string(at.fen().nomFichier), chemin.string());
  EXPECT_EQ(at.fen().GetCaption(), caption);

  // The parent directory does not exist, so the save fails for another reason than permissions.
  // The window must keep the name and caption of the last successful save.
  const fs::path ailleurs = Chemin("absent") / "x.kav";
  EXPECT_FALSE(SauveSimulation(at.fen(), ailleurs.string(), msg));
  EXPECT_EQ(std::string(at.fen().nomFichier), chemin.string());
  EXPECT_EQ(at.fen().GetCaption(), caption);
  EXPECT_FALSE(fs::exists(ailleurs));
}

}  // namespace
