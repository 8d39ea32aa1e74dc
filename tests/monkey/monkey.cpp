// Random events on the whole program: clicks, drags, keys and menu commands delivered through the
// platform layer to the main window and every window in it, modal boxes and dialogs answered at
// random, on the offscreen platform. A seed fixes the run; every draw is written to the journal,
// and a journal given back with --rejoue replays the run draw for draw.
//
//   kav_monkey [--evenements N] [--graine S] [--mode normal|prof] [--journal F] [--rejoue F]
// In normal mode the teacher mode stays off; in teacher mode ("prof") it stays on, and a quarter
// of the events are the teacher's gestures aimed at the stations and links. The files it
// opens and saves are in a fresh temporary folder, removed at the end, or in --dossier D, kept.
//
// A crash or a sanitizer report ends the run with a failure; otherwise it prints what it did.
#include <QApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "clock/fentemps.h"
#include "editor/menu.h"
#include "engine/liaison.h"
#include "platform/dialog.h"
#include "platform/horloge.h"
#include "platform/imprimante.h"
#include "platform/reglages.h"
#include "platform/saisie_simulee.h"
#include "platform/scripted_ui.h"

namespace fs = std::filesystem;

namespace {

// Every choice of the run: drawn from the seed and written down, or read back from a journal.
class Hasard {
 public:
  Hasard(unsigned graine, std::FILE* journal, std::ifstream* rejoue)
      : gen(graine), journal(journal), rejoue(rejoue) {}

  int Tire(int n) {
    if (n <= 1) return 0;
    int v = 0;
    if (rejoue) {
      std::string ligne;
      while (std::getline(*rejoue, ligne) && (ligne.empty() || ligne[0] == '#')) {
      }
      int lu = 0, sur = 0;
      if (!*rejoue || std::sscanf(ligne.c_str(), "%d/%d", &lu, &sur) != 2) {
        fini = true;
        return 0;
      }
      if (sur != n) divergences++;
      v = ((lu % n) + n) % n;
    } else {
      v = std::uniform_int_distribution<int>(0, n - 1)(gen);
    }
    if (journal) std::fprintf(journal, "%d/%d\n", v, n);
    return v;
  }
  bool Un(int sur) { return Tire(sur) == 0; }
  // A replay whose journal holds no more draws: the run it replays ended (or crashed) there, and
  // an event begun now would play draws that were never made.
  bool Epuise() {
    if (!rejoue || fini) return fini;
    while (*rejoue && (rejoue->peek() == '#' || rejoue->peek() == '\n')) {
      std::string note;
      std::getline(*rejoue, note);
    }
    if (!*rejoue || rejoue->peek() == std::char_traits<char>::eof()) fini = true;
    return fini;
  }
  void Note(std::string s) {
    if (!journal) return;
    // One line each: the draws are the lines that are not notes.
    for (char& ch : s)
      if (ch == '\n' || ch == '\r') ch = '|';
    std::fprintf(journal, "# %s\n", s.c_str());
  }
  void Vide() {
    if (journal) std::fflush(journal);
  }
  bool fini = false;  // the journal replayed has no more draws
  int divergences = 0;

 private:
  std::mt19937 gen;
  std::FILE* journal;
  std::ifstream* rejoue;
};

struct Compteurs {
  long evenements = 0, clics = 0, glisses = 0, touches = 0, commandes = 0, minutes = 0, boites = 0, dialogues = 0,
       fichiers = 0;
  // The teacher's gestures aimed at the workshop, and what came of them.
  long gestes = 0, dialoguesPoste = 0, dialoguesLiaison = 0, postesCrees = 0, liaisonsCreees = 0;
};

const char* const kReponsesTexte[] = {"0",
                                      "1",
                                      "2",
                                      "5",
                                      "10",
                                      "-1",
                                      "60",
                                      "480",
                                      "4800",
                                      "32767",
                                      "-32768",
                                      "99999",
                                      "abc",
                                      "",
                                      "Poste",
                                      "éàù",
                                      "12345678901234567890123456789012"};

int ReponseBoite(Hasard& h, unsigned boutons) {
  switch (boutons) {
    case MB_OKCANCEL: return h.Un(2) ? IDOK : IDCANCEL;
    case MB_YESNO: return h.Un(2) ? IDYES : IDNO;
    case MB_YESNOCANCEL: {
      const int r[] = {IDYES, IDNO, IDCANCEL};
      return r[h.Tire(3)];
    }
    default: return IDOK;
  }
}

// A few actions on the dialog's controls, then OK or Cancel; a dialog that refuses its OK is
// cancelled, as a person would end up doing.
int JoueDialogue(Hasard& h, TDialog& d, Compteurs& c) {
  c.dialogues++;
  if (d.Name == "SAISIE_OPER") c.dialoguesPoste++;
  if (d.Name == "SAISIE_LIAISON") c.dialoguesLiaison++;
  h.Note("dialogue " + d.Name);
  const int actions = h.Tire(8);
  for (int i = 0; i < actions && d.IsOpen() && !h.fini; ++i) {
    if (d.Items.empty()) break;
    TDlgItem* it = d.Items[h.Tire((int)d.Items.size())].get();
    if (!it->IsEnabled() || !it->IsVisible()) continue;
    switch (it->Kind) {
      case TControlKind::Edit: {
        const int n = (int)(sizeof kReponsesTexte / sizeof *kReponsesTexte);
        it->UserSetText(kReponsesTexte[h.Tire(n)]);
        if (h.Un(3)) it->UserKillFocus();
        break;
      }
      case TControlKind::ListBox:
      case TControlKind::ComboBox: it->UserSelect(h.Tire(it->GetCount() + 1) - 1); break;
      case TControlKind::CheckBox:
      case TControlKind::RadioButton:
      case TControlKind::OwnerButton: it->UserClick(); break;
      case TControlKind::Button:
      case TControlKind::DefButton:
        // OK and Cancel come last.
        if (it->Id != IDOK && it->Id != IDCANCEL) it->UserClick();
        break;
      case TControlKind::ScrollBar: it->SetPosition(it->Min + h.Tire(it->Max - it->Min + 1)); break;
      default: break;
    }
  }
  if (d.IsOpen()) d.Notify(h.Un(3) ? IDCANCEL : IDOK, BN_CLICKED);
  if (d.IsOpen()) d.Notify(IDCANCEL, BN_CLICKED);
  return IDCANCEL;
}

class Singe {
 public:
  Singe(Hasard& h, const fs::path& dossier) : h(h), dossier(dossier) {}

  void Installe(TScriptedUi& ui) {
    ui.onBox = [this](const TScriptedUi::Box& b) {
      c.boites++;
      const int r = ReponseBoite(h, b.buttons);
      h.Note("boîte « " + b.text + " » -> " + std::to_string(r));
      return r;
    };
    ui.onDialog = [this](TDialog& d) { return JoueDialogue(h, d, c); };
    ui.onFile = [this](bool sauve, const std::string& titre, std::string& chemin) {
      c.fichiers++;
      // Every kind of answer: cancel, the example, new files, and paths that cannot be used.
      const std::string choix[] = {"",
                                   "atelier.kav",
                                   "atelier.prg",
                                   "nouveau.kav",
                                   "nouveau.prg",
                                   "dossier.kav",
                                   "lecture.kav",
                                   "absent/x.kav",
                                   "document.pdf",
                                   "lien.kav"};
      const int i = h.Tire((int)(sizeof choix / sizeof *choix));
      h.Note(std::string(sauve ? "enregistrer" : "ouvrir") + " (" + titre + ") -> " + choix[i]);
      if (choix[i].empty()) return false;
      chemin = (dossier / choix[i]).string();
      return true;
    };
  }

  // One event on the main window or a window inside it; prof: the teacher mode's run.
  void Evenement(TFenPrinc& fen, bool prof) {
    c.evenements++;
    std::vector<TWindow*> fenetres = FenetresVisibles(&fen);
    TWindow* w = fenetres[h.Tire((int)fenetres.size())];
    const RECT r = w->GetClientRect();
    auto x = [&] { return h.Tire(r.right + 10) - 5; };
    auto y = [&] { return h.Tire(r.bottom + 10) - 5; };
    // Drawn one after the other: the operands of one expression have no fixed order, and a
    // seed must give the same events whatever the compiler.
    const unsigned shift = h.Un(8) ? (unsigned)MK_SHIFT : 0u;
    const unsigned touches = shift | (h.Un(8) ? (unsigned)MK_CONTROL : 0u);
    const std::string nom = std::string(w->GetClassName()) + (w->Title.empty() ? "" : " « " + w->Title + " »");
    // In teacher mode a quarter of the events are gestures aimed at the stations and links:
    // random clicks alone would seldom place a station or join two.
    switch (h.Tire(prof ? 27 : 20)) {
      case 20:
      case 21:
      case 22:
      case 23:
      case 24:
      case 25:
      case 26: Geste(fen); break;
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {
        const int px = x(), py = y();
        const bool droit = h.Un(5);
        h.Note("clic " + std::string(droit ? "droit " : "") + nom + " " + std::to_string(px) + "," +
               std::to_string(py));
        SimuleSouris(w, TSouris::Presse, px, py, droit, touches);
        SimuleSouris(w, TSouris::Relache, px, py, droit, touches);
        c.clics++;
        break;
      }
      case 5: {
        const int px = x(), py = y();
        h.Note("double clic " + nom + " " + std::to_string(px) + "," + std::to_string(py));
        SimuleSouris(w, TSouris::Presse, px, py, false, touches);
        SimuleSouris(w, TSouris::Relache, px, py, false, touches);
        SimuleSouris(w, TSouris::DoubleClic, px, py, false, touches);
        SimuleSouris(w, TSouris::Relache, px, py, false, touches);
        c.clics++;
        break;
      }
      case 6:
      case 7:
      case 8: {
        int px = x(), py = y();
        const int qx = x(), qy = y(), pas = 1 + h.Tire(6);
        h.Note("glisse " + nom + " " + std::to_string(px) + "," + std::to_string(py) + " -> " + std::to_string(qx) +
               "," + std::to_string(qy));
        SimuleSouris(w, TSouris::Presse, px, py, false, touches);
        for (int i = 1; i <= pas; ++i)
          SimuleSouris(w, TSouris::Deplace, px + (qx - px) * i / pas, py + (qy - py) * i / pas, false, touches, true);
        if (!h.Un(10)) SimuleSouris(w, TSouris::Relache, qx, qy, false, touches);  // sometimes never let go
        c.glisses++;
        break;
      }
      case 9:
      case 10: {
        const int px = x(), py = y();
        h.Note("survol " + nom + " " + std::to_string(px) + "," + std::to_string(py));
        SimuleSouris(w, TSouris::Deplace, px, py, false, touches);
        break;
      }
      case 11:
      case 12: {
        static const int cles[] = {VK_DELETE, VK_BACK,  VK_RETURN, VK_ESCAPE, VK_SPACE, VK_TAB,
                                   VK_LEFT,   VK_RIGHT, VK_UP,     VK_DOWN,   VK_SHIFT, VK_CONTROL,
                                   VK_F1,     'A',      'S',       '0',       '9'};
        const int vk = cles[h.Tire((int)(sizeof cles / sizeof *cles))];
        const int sens = h.Tire(4);  // 0 down only, 1 up only, else both
        h.Note("touche " + std::to_string(vk) + " " + nom);
        if (sens != 1) SimuleTouche(w, vk, true);
        if (sens != 0) SimuleTouche(w, vk, false);
        c.touches++;
        break;
      }
      case 13:
      case 14:
      case 15: {
        std::vector<int> ids;
        for (int id : CommandesMenu(&fen)) {
          // Not quitting, and the mode of the run stays: "Prof" switches it, "Créer Poste" and
          // "Sortie Maxi" switch teacher mode on.
          const bool changeMode = id == 42 || (!prof && (id == 32 || id == 33));
          if (id != 14 && !changeMode) ids.push_back(id);
        }
        if (ids.empty()) break;
        const int id = ids[h.Tire((int)ids.size())];
        h.Note("commande " + std::to_string(id));
        SimuleCommande(&fen, id);
        c.commandes++;
        break;
      }
      default: {
        const int n = 1 + h.Tire(40);
        h.Note("minuteries x" + std::to_string(n));
        for (int i = 0; i < n; ++i) DeclencheMinuteries(&fen);
        c.minutes += n;
        break;
      }
    }
    TraiteEvenementsEnAttente();
  }

  Compteurs c;

 private:
  // One gesture of the teacher on the workshop: create a station and place it, draw a link from
  // an output to an input, open a station's or a link's dialog, move a station, delete one.
  void Geste(TFenPrinc& fen) {
    c.gestes++;
    TListeImage& images = fen.GetListeImage();
    TListeLiaison& liaisons = fen.GetListeLiaison();
    const int nbPostes = images.nbNoeud(), nbLiaisons = liaisons.nbNoeud();
    // Workshop positions to the window's: the workshop may be scrolled.
    auto fenetre = [&fen](int x, int y) {
      if (const TScroller* sc = fen.Scroller) {
        x -= sc->XPos * sc->XUnit;
        y -= sc->YPos * sc->YUnit;
      }
      return POINT{x, y};
    };
    auto clic = [&fen](POINT p, bool double_) {
      SimuleSouris(&fen, TSouris::Presse, p.x, p.y);
      SimuleSouris(&fen, TSouris::Relache, p.x, p.y);
      if (!double_) return;
      SimuleSouris(&fen, TSouris::DoubleClic, p.x, p.y);
      SimuleSouris(&fen, TSouris::Relache, p.x, p.y);
    };
    auto glisse = [&fen, this](POINT de, POINT a) {
      SimuleSouris(&fen, TSouris::Presse, de.x, de.y);
      const int pas = 1 + h.Tire(4);
      for (int i = 1; i <= pas; ++i)
        SimuleSouris(&fen, TSouris::Deplace, de.x + (a.x - de.x) * i / pas, de.y + (a.y - de.y) * i / pas, false, 0,
                     true);
      SimuleSouris(&fen, TSouris::Relache, a.x, a.y);
    };
    auto poste = [&]() -> TImage* {
      return nbPostes ? static_cast<TImage*>(images.GetPt(h.Tire(nbPostes))) : nullptr;
    };
    auto centre = [&](TImage* im) {
      const RECT r = im->GetImageRect();
      return fenetre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    switch (h.Tire(nbPostes < 2 ? 1 : 7)) {
      case 0: {
        const RECT r = fen.GetClientRect();
        const POINT p{h.Tire(std::max(1, (int)r.right - 40)), h.Tire(std::max(1, (int)r.bottom - 40))};
        h.Note("geste : créer un poste en " + std::to_string(p.x) + "," + std::to_string(p.y));
        SimuleCommande(&fen, 32);
        SimuleSouris(&fen, TSouris::Deplace, p.x, p.y);
        clic(p, false);
        break;
      }
      case 1:
      case 2: {
        TImage* de = poste();
        TImage* a = poste();
        ConnexionStruct* sortie = de->GetPConnexion(3);
        std::vector<ConnexionStruct*> entrees;
        for (int i = 0; i < 3; ++i)
          if (a->GetPConnexion(i)->sens == SENS_ENTREE) entrees.push_back(a->GetPConnexion(i));
        if (sortie->sens != SENS_SORTIE || entrees.empty()) break;
        ConnexionStruct* entree = entrees[h.Tire((int)entrees.size())];
        h.Note(std::string("geste : relier ") + de->GetImageStruct().nom + " à " + a->GetImageStruct().nom);
        glisse(fenetre(sortie->x, sortie->y), fenetre(entree->x, entree->y));
        break;
      }
      case 3: {
        TImage* im = poste();
        h.Note(std::string("geste : dialogue du poste ") + im->GetImageStruct().nom);
        clic(centre(im), true);
        break;
      }
      case 4: {
        if (!nbLiaisons) break;
        auto* l = static_cast<TLiaison*>(liaisons.GetPt(h.Tire(nbLiaisons)));
        // The middle of its first segment.
        const ConnexionStruct* d = l->GetCDebut();
        POINT fin{l->GetCFin()->x, l->GetCFin()->y};
        if (l->GetLPtInter().nbNoeud()) {
          auto* pt = static_cast<TPoint*>(l->GetLPtInter().GetPt(0));
          fin = POINT{pt->x, pt->y};
        }
        h.Note("geste : dialogue d'une liaison");
        clic(fenetre((d->x + fin.x) / 2, (d->y + fin.y) / 2), true);
        break;
      }
      case 5: {
        TImage* im = poste();
        const POINT de = centre(im);
        const POINT a{de.x + h.Tire(121) - 60, de.y + h.Tire(121) - 60};
        h.Note(std::string("geste : déplacer ") + im->GetImageStruct().nom);
        glisse(de, a);
        break;
      }
      default: {
        TImage* im = poste();
        h.Note(std::string("geste : supprimer ") + im->GetImageStruct().nom);
        clic(centre(im), false);
        SimuleTouche(&fen, VK_DELETE, true);
        SimuleTouche(&fen, VK_DELETE, false);
        break;
      }
    }
    TraiteEvenementsEnAttente();
    c.postesCrees += std::max(0, images.nbNoeud() - nbPostes);
    c.liaisonsCreees += std::max(0, liaisons.nbNoeud() - nbLiaisons);
  }

  Hasard& h;
  fs::path dossier;
};

void PrepareDossier(const fs::path& d) {
  const auto remplace = fs::copy_options::overwrite_existing;
  fs::copy_file(KAV_SOURCE_DIR "/examples/atelier.kav", d / "atelier.kav", remplace);
  fs::copy_file(KAV_SOURCE_DIR "/examples/atelier.prg", d / "atelier.prg", remplace);
  fs::create_directories(d / "dossier.kav");
  if (fs::exists(d / "lecture.kav"))
    fs::permissions(d / "lecture.kav", fs::perms::owner_write, fs::perm_options::add);
  fs::copy_file(KAV_SOURCE_DIR "/examples/atelier.kav", d / "lecture.kav", remplace);
  fs::permissions(d / "lecture.kav", fs::perms::owner_read | fs::perms::group_read);
  if (!fs::is_symlink(d / "lien.kav")) fs::create_symlink("atelier.kav", d / "lien.kav");
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  long nb = 3000;
  unsigned graine = 1;
  bool prof = false;
  std::string journal, rejoue, garde;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool suite = i + 1 < argc;
    if (a == "--evenements" && suite) nb = std::atol(argv[++i]);
    else if (a == "--graine" && suite) graine = (unsigned)std::strtoul(argv[++i], nullptr, 10);
    else if (a == "--mode" && suite) prof = std::strcmp(argv[++i], "prof") == 0;
    else if (a == "--journal" && suite) journal = argv[++i];
    else if (a == "--rejoue" && suite) rejoue = argv[++i];
    else if (a == "--dossier" && suite) garde = argv[++i];
    else {
      std::fprintf(stderr, "kav_monkey : argument inattendu : %s\n", a.c_str());
      return 2;
    }
  }
  QApplication app(argc, argv);
  // Workshop identifiers are drawn from the time of day: a time of the run's own.
  std::time_t heure = 700000000;
  RemplaceHeureSysteme([&heure] { return heure++; });
  SetSourceImprimante(TSourceImprimante::Aucune);
  TScriptedUi ui;
  SetUi(&ui);

  char modele[] = "/tmp/kav-monkey-XXXXXX";
  if (garde.empty() && !mkdtemp(modele)) return 2;
  const fs::path dossier = garde.empty() ? fs::path(modele) : fs::path(garde);
  // The recent files it opens stay in its folder, out of the user's settings.
  PlaceReglages((dossier / "reglages").string());
  if (!garde.empty()) fs::create_directories(dossier);
  PrepareDossier(dossier);

  std::FILE* fj = journal.empty() ? nullptr : std::fopen(journal.c_str(), "w");
  // Each line goes to the file as it is drawn: a run that crashes leaves every draw up to the
  // crash, so that its replay reaches the same point.
  if (fj) std::setvbuf(fj, nullptr, _IOLBF, 0);
  std::ifstream fr;
  if (!rejoue.empty()) {
    fr.open(rejoue);
    if (!fr) {
      std::fprintf(stderr, "kav_monkey : journal illisible : %s\n", rejoue.c_str());
      return 2;
    }
    nb = -1;  // as long as the journal lasts
    // The mode is the journal's own.
    std::string entete;
    std::getline(fr, entete);
    prof = entete.find("--mode prof") != std::string::npos;
  }
  Hasard h(graine, fj, rejoue.empty() ? nullptr : &fr);
  if (fj)
    std::fprintf(fj, "# kav_monkey --graine %u --mode %s --evenements %ld\n", graine, prof ? "prof" : "normal", nb);
  Singe singe(h, dossier);
  singe.Installe(ui);

  const auto debut = std::chrono::steady_clock::now();
  int minuteFin = 0, minuteMax = 0;
  {
    auto fen = std::make_unique<TFenPrinc>("V.U.Z.");
    fen->Create();
    fen->Show(SW_SHOW);
    TraiteEvenementsEnAttente();
    // The example workshop first, so that there is something to click.
    ui.QueueFileName((dossier / "atelier.kav").string());
    ui.QueueAnswer(IDOK);
    SimuleCommande(fen.get(), 30);
    if (prof) SimuleCommande(fen.get(), 42);
    ui.Clear();
    for (long i = 0; (nb < 0 || i < nb) && !h.Epuise(); ++i) {
      h.Note("événement " + std::to_string(i));
      singe.Evenement(*fen, prof);
      h.Vide();
      minuteMax = std::max(minuteMax, (int)fen->pFenTemps->GetTemps());
      if (i % 256 == 255) ui.Clear();  // the record of boxes would only grow
    }
    minuteFin = fen->pFenTemps->GetTemps();
  }
  TraiteEvenementsEnAttente();
  const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  if (fj) std::fclose(fj);
  if (garde.empty()) {
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }

  const Compteurs& c = singe.c;
  std::printf(
      "kav_monkey : mode %s, graine %u : %ld événements en %.1f s (%ld clics, %ld glissés, %ld touches, %ld "
      "commandes, %ld messages d'horloge, %ld boîtes, %ld dialogues, %ld choix de fichier), minute %d au plus, %d à la fin\n",
      prof ? "prof" : "normal", graine, c.evenements, secondes, c.clics, c.glisses, c.touches, c.commandes, c.minutes,
      c.boites, c.dialogues, c.fichiers, minuteMax, minuteFin);
  if (prof)
    std::printf(
        "kav_monkey : %ld gestes d'édition : %ld postes créés, %ld liaisons créées, %ld dialogues de poste, %ld "
        "dialogues de liaison\n",
        c.gestes, c.postesCrees, c.liaisonsCreees, c.dialoguesPoste, c.dialoguesLiaison);
  if (h.divergences) {
    std::printf("kav_monkey : le journal ne correspond plus au programme (%d tirages différents)\n", h.divergences);
    return 1;
  }
  return 0;
}
