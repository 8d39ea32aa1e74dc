// The light entry of both editions (KAV_EDITION 1 teacher, 2 student, and KAV_PROGRAMME, set by
// the build): the batch, the check, the help and the version run here, with the model and no
// window library, so that the loader maps none of them before main; for the windows this program
// becomes the window program (kav-fenetres), giving it the edition and its own name.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/ligne_commande.h"
#include "app/optimisation.h"

namespace {

// Beside this program in the build tree; in KAV_FENETRES_INSTALLE (relative to this program's
// folder) once installed.
std::string ProgrammeFenetres() {
  char chemin[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  if (n <= 0) return "kav-fenetres";
  chemin[n] = 0;
  std::string dossier(chemin);
  dossier.resize(dossier.rfind('/'));
  const std::string voisin = dossier + "/kav-fenetres";
  if (access(voisin.c_str(), X_OK) == 0) return voisin;
  return dossier + "/" KAV_FENETRES_INSTALLE "/kav-fenetres";
}

}  // namespace

int main(int argc, char** argv) {
  LigneDeCommande ligne;
  std::string message;
  if (LitLigneDeCommande(std::vector<std::string>(argv + 1, argv + argc), ligne, message) != 0) {
    std::fprintf(stderr, "%s : %s\n%s« %s --help » décrit toutes les options.\n", KAV_PROGRAMME, message.c_str(),
                 UsageLigneDeCommande(KAV_PROGRAMME).c_str(), KAV_PROGRAMME);
    return 2;
  }
  if (ligne.action == LigneDeCommande::Aide) {
    std::fputs(AideLigneDeCommande(KAV_PROGRAMME).c_str(), stdout);
    return 0;
  }
  if (ligne.action == LigneDeCommande::Version) {
    std::printf("%s %s\n", KAV_PROGRAMME, KAV_VERSION);
    return 0;
  }
  if (ligne.action == LigneDeCommande::Batch) return BatchMain(ligne.batch);
  if (ligne.action == LigneDeCommande::Optimiser) return OptimiseMain(ligne.optimiseur);
  const std::string fenetres = ProgrammeFenetres();
  setenv("KAV_EDITION", KAV_EDITION == 2 ? "2" : "1", 1);
  setenv("KAV_PROGRAMME", KAV_PROGRAMME, 1);
  execv(fenetres.c_str(), argv);
  std::fprintf(stderr, "%s : %s : %s\n", KAV_PROGRAMME, fenetres.c_str(), std::strerror(errno));
  return 1;
}
