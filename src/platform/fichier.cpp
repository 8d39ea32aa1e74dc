#include "platform/fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

bool TFicLecture::Ouvre(const std::string& path) {
  // Only a regular file: a folder would fail on the first read, a pipe or a device might never end.
  absent = false;
  raison.clear();
  auto refuse = [this](int err) {
    absent = err == ENOENT;
    raison = err == ENOENT ? "fichier inexistant" : RaisonErreurFichier(err);
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return refuse(errno);
  struct stat st;
  const int err = ::fstat(fd, &st) != 0 ? errno : 0;
  if (err || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (err) return refuse(err);
    if (S_ISDIR(st.st_mode)) return refuse(EISDIR);
    raison = "ce n'est pas un fichier ordinaire";
    return false;
  }
  std::vector<uint8_t> lu;
  lu.reserve((size_t)st.st_size);
  uint8_t buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return refuse(err);
    }
    if (n == 0) break;
    lu.insert(lu.end(), buf, buf + n);
  }
  ::close(fd);
  data = std::move(lu);
  pos = 0;
  echec = false;
  return true;
}

bool TFicLecture::Lit(void* buf, size_t n) {
  if (echec || pos + n > data.size()) {
    echec = true;
    std::memset(buf, 0, n);
    return false;
  }
  std::memcpy(buf, data.data() + pos, n);
  pos += n;
  return true;
}

bool TFicLecture::Lit16(int16_t& v) {
  uint8_t b[2];
  bool ok = Lit(b, 2);
  v = (int16_t)(uint16_t)(b[0] | (b[1] << 8));
  return ok;
}

bool TFicLecture::Lit32(int32_t& v) {
  uint8_t b[4];
  bool ok = Lit(b, 4);
  v = (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24));
  return ok;
}

void TFicEcriture::Ecrit(const void* buf, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(buf);
  data.insert(data.end(), p, p + n);
}

void TFicEcriture::Ecrit16(int v) {
  uint16_t u = (uint16_t)v;
  data.push_back(u & 0xFF);
  data.push_back(u >> 8);
}

void TFicEcriture::Ecrit32(int32_t v) {
  uint32_t u = (uint32_t)v;
  for (int i = 0; i < 4; ++i) data.push_back((u >> (8 * i)) & 0xFF);
}

namespace {

// The name the new content takes beside the file it replaces, just before the rename.
constexpr const char* SUFFIXE_TEMPORAIRE = ".enregistrement~";

EtapesSauvegarde& Etapes() {
  static EtapesSauvegarde etapes;
  return etapes;
}

int Synchronise(int fd) { return Etapes().synchronise ? Etapes().synchronise(fd) : ::fdatasync(fd); }

int Renomme(const char* de, const char* vers) {
  return Etapes().renomme ? Etapes().renomme(de, vers) : ::rename(de, vers);
}

// The file that path finally names, following symbolic links as the system would. false when
// the links loop (err set).
bool CheminFinal(const std::string& path, std::string& final, int& err) {
  final = path;
  for (int i = 0; i < 40; ++i) {
    struct stat st;
    if (::lstat(final.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> cible(st.st_size > 0 ? st.st_size + 1 : PATH_MAX);
    const ssize_t n = ::readlink(final.c_str(), cible.data(), cible.size());
    if (n < 0 || (size_t)n >= cible.size()) return true;
    std::string lien(cible.data(), (size_t)n);
    if (lien.empty()) return true;
    if (lien[0] != '/') {
      const size_t barre = final.find_last_of('/');
      if (barre != std::string::npos) lien = final.substr(0, barre + 1) + lien;
    }
    final = lien;
  }
  err = ELOOP;
  return false;
}

std::string Dossier(const std::string& chemin) {
  const size_t barre = chemin.find_last_of('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

// The refusal for the file itself; empty when it may be replaced.
std::string RefusFinal(const std::string& final) {
  struct stat st;
  if (::stat(final.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "ce nom est celui d'un dossier";
    if (!S_ISREG(st.st_mode)) return "ce n'est pas un fichier ordinaire";
    // Marked read-only: refused even for the administrator, whom the system would let through.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "fichier en lecture seule";
    if (::access(final.c_str(), W_OK) != 0) return RaisonErreurFichier(errno);
  } else if (errno != ENOENT) {
    return RaisonErreurFichier(errno);
  }
  // The new content is written beside it, then renamed over it.
  const std::string dossier = Dossier(final);
  if (::access(dossier.c_str(), W_OK | X_OK) != 0) {
    if (errno == ENOENT) return "dossier inexistant";
    // The file may be writable: what refuses is its folder, where the new content goes.
    if (errno == EACCES || errno == EPERM) return "permission refusée dans le dossier " + dossier;
    return RaisonErreurFichier(errno);
  }
  return {};
}

}  // namespace

void RemplaceEtapesSauvegarde(EtapesSauvegarde etapes) { Etapes() = std::move(etapes); }

std::string RaisonErreurFichier(int err) {
  switch (err) {
    case EACCES:
    case EPERM: return "permission refusée";
    case EROFS: return "système de fichiers en lecture seule";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota de disque dépassé";
    case EISDIR: return "ce nom est celui d'un dossier";
    case ENOENT: return "dossier inexistant";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case ELOOP: return "trop de liens symboliques";
    case ETXTBSY: return "fichier en cours d'utilisation";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EFBIG: return "fichier trop grand";
    case EIO: return "erreur d'entrée-sortie sur le disque";
    // A file mounted on its own cannot be replaced by a rename.
    case EXDEV: return "déplacement impossible entre deux systèmes de fichiers";
    case EBUSY: return "fichier ou dossier occupé";
    default: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "erreur système %d", err);
      return buf;
    }
  }
}

std::string TexteLectureImpossible(const std::string& chemin, const std::string& raison) {
  return "Impossible d'ouvrir le fichier " + chemin + " : " + raison;
}

std::string TexteEcritureImpossible(const std::string& chemin, const std::string& raison) {
  return "Impossible d'enregistrer le fichier " + chemin + " : " + raison;
}

std::string RefusEcriture(const std::string& path) {
  std::string final;
  int err = 0;
  if (!CheminFinal(path, final, err)) return RaisonErreurFichier(err);
  return RefusFinal(final);
}

bool TFicEcriture::SauveAtomique(const std::string& path, std::string* erreur) const {
  auto echoue = [erreur](std::string raison) {
    if (erreur) *erreur = std::move(raison);
    return false;
  };
  auto echoueErrno = [&echoue](int err) { return echoue(RaisonErreurFichier(err ? err : EIO)); };
  std::string final;
  int err = 0;
  if (!CheminFinal(path, final, err)) return echoueErrno(err);
  if (std::string refus = RefusFinal(final); !refus.empty()) return echoue(refus);
  struct stat ancien;
  const bool existe = ::stat(final.c_str(), &ancien) == 0;

  // The new content goes to a file of no name in the final file's folder, named only once all of
  // it is on disk, just before the rename: a save stopped while writing or flushing leaves
  // nothing. Its name is always the same for one file, so that a save stopped between the two
  // leaves one file at most, which the next save replaces. A file system without unnamed files
  // gets the named file from the start. A new file gets the usual mode less the umask.
  const std::string temporaire = final + SUFFIXE_TEMPORAIRE;
  int fd = ::open(Dossier(final).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  const bool anonyme = fd >= 0;
  if (!anonyme) {
    fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(temporaire.c_str()) == 0)
      fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return echoueErrno(errno);
  }
  bool nomme = !anonyme;
  auto abandonne = [&](int e) {
    if (fd >= 0) ::close(fd);
    if (nomme) ::unlink(temporaire.c_str());
    return echoueErrno(e);
  };
  if (existe) {
    // Only the administrator may give a file away; anyone may keep one of their groups.
    // When neither is allowed the file stays the writer's, as a new file would.
    if (::fchown(fd, ancien.st_uid, ancien.st_gid) != 0 && ::fchown(fd, (uid_t)-1, ancien.st_gid) != 0) errno = 0;
    // After the owner, which clears the set-id bits.
    if (::fchmod(fd, ancien.st_mode & 07777) != 0) return abandonne(errno);
  }
  // Written straight to the file, so that a write error is seen with its cause at once.
  for (size_t fait = 0; fait < data.size();) {
    const ssize_t n = ::write(fd, data.data() + fait, data.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abandonne(n < 0 ? errno : EIO);
    fait += (size_t)n;
  }
  // A flush that fails loses the bytes: the old file stays.
  if (Synchronise(fd) != 0) return abandonne(errno);
  if (anonyme) {
    char lien[40];
    std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
    auto donneNom = [&] {
      // Through /proc, which anyone may; without it, the file itself, which the system may refuse.
      return ::linkat(AT_FDCWD, lien, AT_FDCWD, temporaire.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
             (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, temporaire.c_str(), AT_EMPTY_PATH) == 0);
    };
    // What a save stopped before its rename left is replaced.
    if (!donneNom() && !(errno == EEXIST && ::unlink(temporaire.c_str()) == 0 && donneNom())) return abandonne(errno);
    nomme = true;
  }
  const int fermeture = ::close(fd);
  fd = -1;
  if (fermeture != 0) return abandonne(errno);
  if (Renomme(temporaire.c_str(), final.c_str()) != 0) return abandonne(errno);
  // The rename on disk as well; the file is in place whatever this says.
  const int dossier = ::open(Dossier(final).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dossier >= 0) {
    ::fsync(dossier);
    ::close(dossier);
  }
  return true;
}

std::string Latin1VersUtf8(const char* s, size_t maxLen) {
  std::string out;
  for (size_t i = 0; i < maxLen && s[i]; ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
      out += (char)c;
    } else {
      out += (char)(0xC0 | (c >> 6));
      out += (char)(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Utf8VersLatin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
      out += (char)c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      unsigned v = ((c & 0x1F) << 6) | ((unsigned char)s[i + 1] & 0x3F);
      out += v < 0x100 ? (char)v : '?';
      ++i;
    } else {
      // Characters beyond Latin-1 cannot be stored in one byte.
      while (i + 1 < s.size() && ((unsigned char)s[i + 1] & 0xC0) == 0x80) ++i;
      out += '?';
    }
  }
  return out;
}
