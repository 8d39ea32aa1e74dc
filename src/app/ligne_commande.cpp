/*
 * Turns the command line into a LigneDeCommande, and writes the usage and help texts, all from the
 * one table kOptions. LitLigneDeCommande declares the rows to QCommandLineParser, lets each given
 * option store its values through its lit function, then checks which options may go together. A
 * lit function judges its own value and little else; the rules between options wait until the
 * whole table has been read, because they need the final action. The order of the rows matters: it
 * is the order in which values are stored and the order of the help. A refusal gives 2 and a
 * message in French.
 */
#include "app/ligne_commande.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdlib>

namespace {

// The part of the program an option belongs to. The values index titres in AideLigneDeCommande, so
// both must keep the same order; LitLigneDeCommande uses them to refuse an option given without
// its action.
enum Domaine { Toujours, Fenetre, Batch, Optimiseur };
// The batch's options that the search takes too.
bool AussiOptimiseur(const std::string& nom) { return nom == "programme" || nom == "json" || nom == "paralleles"; }

// One option of the command line. A new option is one row here (and its field in
// LigneDeCommande or BatchOptions); the help, the checks and the man page's test follow.
struct OptionLigne {
  // Long name without its dashes, also the key by which the parser is asked for the option.
  const char* nom;
  const char* court;   // one-letter name, or null
  const char* valeur;  // name of the value in the help; null for a switch
  Domaine domaine;
  // Read by Synopsis alone, for the "..." mark: a second value of a non-repeatable option still
  // reaches lit like the first.
  bool repetable;
  const char* aide;
  // Stores one value (each one, in order, for an option given several times); false with the
  // reason when the value is refused.
  bool (*lit)(const std::string& v, LigneDeCommande& l, std::string& erreur);
};

// Returns false in every case, so that a lit function can give its reason and refuse in one
// statement.
bool Refus(std::string& erreur, const std::string& raison) {
  erreur = raison;
  return false;
}

// Decimal integer within min and max, both allowed. The whole text must be read: "12x" stops at x
// and is refused. An empty text needs its own test, as strtol then stops at once on the final
// zero. A number too big for long comes back as LONG_MAX or LONG_MIN, outside the ranges asked for
// here. n is written even on refusal.
bool Entier(const std::string& v, long min, long max, long& n) {
  char* fin = nullptr;
  n = std::strtol(v.c_str(), &fin, 10);
  return !v.empty() && !*fin && n >= min && n <= max;
}

// "batch" must stay before "optimiser", whose lit function looks at the action "batch" has set,
// and "help" and "version" stay last so that their action replaces the others.
const OptionLigne kOptions[] = {
    {"fermer-apres", nullptr, "MS", Fenetre, false,
     "après MS millisecondes, écrit le titre de la fenêtre principale et de ses fenêtres, puis quitte sans rien "
     "demander",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // 0 is a delay like another, up to one hour; the check of --capture takes a negative
       // fermerApres as not given.
       long n;
       if (!Entier(v, 0, 3600000, n))
         return Refus(e, "--fermer-apres : durée en millisecondes attendue, pas « " + v + " »");
       l.fermerApres = (int)n;
       return true;
     }},
    {"capture", nullptr, "FICHIER.png", Fenetre, false,
     "avec --fermer-apres : enregistre d'abord l'image de la fenêtre principale dans FICHIER.png",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // An empty name would read as no capture at all in the later checks.
       if (v.empty()) return Refus(e, "--capture : nom de fichier attendu");
       l.capture = v;
       return true;
     }},
    {"batch", nullptr, "FICHIER.kav", Batch, false,
     "simule l'atelier sans affichage, une fois par programme, et écrit le bilan de chaque simulation",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // values() returns both files of "--batch a --batch b", so the second call finds the action
       // already set and refuses.
       if (l.action == LigneDeCommande::Batch) return Refus(e, "un seul atelier par commande");
       if (v.empty()) return Refus(e, "--batch : nom de fichier attendu");
       l.action = LigneDeCommande::Batch;
       l.batch.atelier = v;
       return true;
     }},
    {"programme", nullptr, "FICHIER.prg", Batch, true,
     "programme à lancer en mode PROG (option répétable ; sans elle, une simulation sans programme)",
     [](const std::string& v, LigneDeCommande& l, std::string&) {
       // Kept in the order given, which is the order of the runs. --optimiser takes its starting
       // programme from this list too.
       l.batch.programmes.push_back(v);
       return true;
     }},
    {"jeu", nullptr, "FICHIER.jeu", Batch, true,
     "partie enregistrée à rejouer en mode BIS, comme un programme (option répétable ; pas avec --programme)",
     [](const std::string& v, LigneDeCommande& l, std::string&) {
       l.batch.jeux.push_back(v);
       return true;
     }},
    {"until", nullptr, "MINUTE", Batch, false, "s'arrête après la minute MINUTE (0 à 4800, 4800 par défaut)",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       long n;
       if (!Entier(v, 0, 4800, n)) return Refus(e, "--until : minute entre 0 et 4800 attendue, pas « " + v + " »");
       l.batch.jusqua = (int)n;
       return true;
     }},
    {"json", nullptr, nullptr, Batch, false,
     "un objet JSON par simulation, un par ligne, au lieu du bilan en français",
     [](const std::string&, LigneDeCommande& l, std::string&) {
       l.batch.json = true;
       return true;
     }},
    {"classement", nullptr, nullptr, Batch, false,
     "après les simulations, les classe par trésorerie finale, puis pièces vendues, puis nom (avec --json : "
     "un objet JSON de plus)",
     [](const std::string&, LigneDeCommande& l, std::string&) {
       l.batch.classement = true;
       return true;
     }},
    {"paralleles", nullptr, "N", Batch, false,
     "mène N simulations à la fois (autant que de processeurs par défaut) ; les bilans restent dans l'ordre "
     "des programmes",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // 0 is not accepted from the user: in BatchOptions it stands for one per core, which is
       // what leaving the option out gives.
       long n;
       if (!Entier(v, 1, 1024, n))
         return Refus(e, "--paralleles : nombre entre 1 et 1024 attendu, pas « " + v + " »");
       l.batch.paralleles = (int)n;
       return true;
     }},
    {"csv", nullptr, "DOSSIER", Batch, false,
     "écrit aussi les données de chaque simulation en fichiers CSV (trésorerie, machines, bilans, lots) dans "
     "DOSSIER, un sous-dossier par simulation (et le classement dans classement.csv)",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // An empty folder means no CSV files in BatchOptions, so it cannot be a value.
       if (v.empty()) return Refus(e, "--csv : dossier attendu");
       l.batch.csv = v;
       return true;
     }},
    {"verifier", nullptr, nullptr, Batch, false,
     "au lieu de simuler, liste ce qui surprendra les étudiants dans l'atelier (et dans chaque programme) ; "
     "code de sortie 3 quand quelque chose est à revoir",
     [](const std::string&, LigneDeCommande& l, std::string&) {
       l.batch.verifier = true;
       return true;
     }},
    {"optimiser", nullptr, "FICHIER.kav", Optimiseur, false,
     "cherche un meilleur programme de l'atelier, la simulation pour juge : depuis --programme, ou depuis rien ; "
     "écrit le meilleur trouvé dans --sortie (un bon programme, pas un optimum prouvé)",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // Works whichever option was typed first, since the table order has stored --batch already.
       if (l.action == LigneDeCommande::Batch) return Refus(e, "--optimiser ne s'emploie pas avec --batch");
       if (v.empty()) return Refus(e, "--optimiser : nom de fichier attendu");
       l.action = LigneDeCommande::Optimiser;
       l.optimiseur.atelier = v;
       return true;
     }},
    {"secondes", nullptr, "N", Optimiseur, false, "cherche pendant N secondes (30 par défaut)",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       long n;
       if (!Entier(v, 1, 1000000, n)) return Refus(e, "--secondes : nombre de secondes attendu, pas « " + v + " »");
       l.optimiseur.secondes = (double)n;
       return true;
     }},
    {"essais", nullptr, "N", Optimiseur, false,
     "au lieu d'une durée, N simulations : avec la même graine, le même programme, octet pour octet",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // The upper bound still fits a 32-bit long, so the range test means the same on each
       // platform.
       long n;
       if (!Entier(v, 1, 2000000000, n))
         return Refus(e, "--essais : nombre de simulations attendu, pas « " + v + " »");
       l.optimiseur.essais = n;
       return true;
     }},
    {"graine", nullptr, "N", Optimiseur, false, "graine du hasard de la recherche (1 par défaut)",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // The minimum of 0 keeps a negative number from wrapping round in the cast to uint64_t.
       long n;
       if (!Entier(v, 0, 2000000000, n))
         return Refus(e, "--graine : nombre entier positif attendu, pas « " + v + " »");
       l.optimiseur.graine = (uint64_t)n;
       return true;
     }},
    {"sortie", nullptr, "FICHIER.prg", Optimiseur, false, "le programme trouvé (obligatoire avec --optimiser)",
     [](const std::string& v, LigneDeCommande& l, std::string& e) {
       // An empty sortie is how the later check recognises that --sortie is missing.
       if (v.empty()) return Refus(e, "--sortie : nom de fichier attendu");
       l.optimiseur.sortie = v;
       return true;
     }},
    {"help", "h", nullptr, Toujours, false, "affiche cette aide",
     [](const std::string&, LigneDeCommande& l, std::string&) {
       // Replaces the action set by --batch or --optimiser, so "--batch a.kav --help" shows the
       // help. A bad value in an earlier row is still refused first.
       l.action = LigneDeCommande::Aide;
       return true;
     }},
    {"version", nullptr, nullptr, Toujours, false, "affiche la version",
     [](const std::string&, LigneDeCommande& l, std::string&) {
       l.action = LigneDeCommande::Version;
       return true;
     }},
};

// One dash for a one-letter name, two for the others: "h" gives "-h", "json" gives "--json".
std::string Tirets(const QString& nom) { return (nom.size() == 1 ? "-" : "--") + nom.toStdString(); }

// Words laid out in lines of at most largeur columns, indented by retrait.
std::string Paragraphe(const std::string& texte, size_t retrait, size_t largeur) {
  // ligne gathers words until the next one would pass largeur, then goes to r with its indent. A
  // word too long for a line stands alone on it, uncut.
  std::string r, ligne;
  size_t debut = 0;
  auto colonnes = [](const std::string& s) {
    size_t n = 0;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes: "é" is two bytes but one
    // column. Without it accented lines would break too early.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  while (debut < texte.size()) {
    size_t fin = texte.find(' ', debut);
    if (fin == std::string::npos) fin = texte.size();
    const std::string mot = texte.substr(debut, fin - debut);
    // With retrait 6 and largeur 78, a line holds up to 72 columns of words; the 1 is the space
    // before the new word. The test on an empty ligne avoids writing a blank line before a long
    // word.
    if (!ligne.empty() && retrait + colonnes(ligne) + 1 + colonnes(mot) > largeur) {
      r += std::string(retrait, ' ') + ligne + "\n";
      ligne.clear();
    }
    ligne += (ligne.empty() ? "" : " ") + mot;
    // After the last word this lands past the end of the text, which stops the loop.
    debut = fin + 1;
  }
  if (!ligne.empty()) r += std::string(retrait, ' ') + ligne + "\n";
  return r;
}

// Starts with a space so that the results can be joined as they are, for example " [--programme
// FICHIER.prg]...".
std::string Synopsis(const OptionLigne& o) {
  std::string s = std::string("--") + o.nom + (o.valeur ? std::string(" ") + o.valeur : "");
  return " [" + s + "]" + (o.repetable ? "..." : "");
}

// Why QCommandLineParser refused the arguments, in French: an unknown option, a missing value
// (the last argument is an option that takes one) or a value given to a switch (--json=1).
std::string RaisonDuRefus(const QCommandLineParser& p, const QStringList& args) {
  // Looked at first, since the two other reasons are worked out from the known options in the
  // table.
  if (!p.unknownOptionNames().isEmpty()) return "option inconnue : " + Tirets(p.unknownOptionNames().first());
  for (const OptionLigne& o : kOptions) {
    const QString longue = QString("--") + o.nom, courte = o.court ? QString("-") + o.court : QString();
    // An option that takes a value would consume the argument after it, so its value can be
    // missing only when it comes last, as in "--batch a.kav --until".
    if (o.valeur && !args.isEmpty() && (args.last() == longue || (!courte.isEmpty() && args.last() == courte)))
      return longue.toStdString() + " : valeur manquante";
    if (!o.valeur)
      for (const QString& a : args)
        if (a.startsWith(longue + "=")) return longue.toStdString() + " ne prend pas de valeur";
  }
  // None of the three cases fits: the parser's own text, which may not be in French.
  return p.errorText().toStdString();
}

}  // namespace

// Returns 0 with l filled, or 2 with message set; after a 2, l may be partly filled and is not to
// be used. The syntax is judged first, then each value, then the combinations.
int LitLigneDeCommande(const std::vector<std::string>& args, LigneDeCommande& l, std::string& message) {
  QCommandLineParser p;
  for (const OptionLigne& o : kOptions) {
    QStringList noms{o.nom};
    if (o.court) noms.prepend(o.court);
    p.addOption(o.valeur ? QCommandLineOption(noms, o.aide, o.valeur) : QCommandLineOption(noms, o.aide));
  }
  QStringList q;
  for (const std::string& a : args) q << QString::fromStdString(a);
  // parse() takes its first element for the program's name and skips it, hence the "kav" in front.
  // It reports errors by returning false, where process() would end the program itself.
  if (!p.parse(QStringList{"kav"} + q)) {
    message = RaisonDuRefus(p, q);
    return 2;
  }
  // Drops whatever the caller's object held, since lit functions add to lists and test the action.
  l = LigneDeCommande{};
  // Values are stored in table order, so that --batch is known before the checks below.
  std::string fenetre, batch, optimiseur;  // the first option of each domain given
  for (const OptionLigne& o : kOptions) {
    // Asking by the long name also finds the short one: "-h" sets "help".
    if (!p.isSet(o.nom)) continue;
    // A switch has no values, so it gets one empty string to have its lit function called once.
    const QStringList valeurs = o.valeur ? p.values(o.nom) : QStringList{QString()};
    for (const QString& v : valeurs)
      if (!o.lit(v.toStdString(), l, message)) return 2;
    if (o.domaine == Fenetre && fenetre.empty()) fenetre = o.nom;
    // Notes a batch option so that it can be refused without --batch. With --optimiser, the three
    // shared options are let through: "--optimiser a.kav --json" leaves batch empty, while
    // "--optimiser a.kav --until 5" puts "until" in it and is refused below.
    if (o.domaine == Batch && std::string(o.nom) != "batch" && batch.empty() &&
        !(p.isSet("optimiser") && AussiOptimiseur(o.nom)))
      batch = o.nom;
    if (o.domaine == Optimiseur && std::string(o.nom) != "optimiser" && optimiseur.empty()) optimiseur = o.nom;
  }
  // Help and version are answered whatever else was given, so they leave before the checks on
  // combinations.
  if (l.action == LigneDeCommande::Aide || l.action == LigneDeCommande::Version) return 0;
  if (!batch.empty() && l.action != LigneDeCommande::Batch) {
    message = "--" + batch + " ne s'emploie qu'avec --batch FICHIER.kav";
    return 2;
  }
  if (!optimiseur.empty() && l.action != LigneDeCommande::Optimiser) {
    message = "--" + optimiseur + " ne s'emploie qu'avec --optimiser FICHIER.kav";
    return 2;
  }
  // The search has its own rules and returns from this branch, so the checks after it concern
  // --batch and the windows.
  if (l.action == LigneDeCommande::Optimiser) {
    if (!fenetre.empty()) {
      message = "--" + fenetre + " ne s'emploie pas avec --optimiser";
      return 2;
    }
    if (l.batch.programmes.size() > 1) {
      message = "--optimiser part d'un seul programme";
      return 2;
    }
    // Asks the parser whether they were given, as the stored numbers cannot tell a default from a
    // typed value.
    if (p.isSet("secondes") && p.isSet("essais")) {
      message =
          "--secondes et --essais ne vont pas ensemble : la recherche s'arrête à une durée ou à un nombre de simulations";
      return 2;
    }
    if (l.optimiseur.sortie.empty()) {
      message = "--optimiser demande --sortie MEILLEUR.prg";
      return 2;
    }
    if (!p.positionalArguments().isEmpty()) {
      message = "argument inattendu : " + p.positionalArguments().first().toStdString();
      return 2;
    }
    // The shared options were stored in l.batch by their rows; the search reads them from
    // l.optimiseur, so they are copied over.
    if (!l.batch.programmes.empty()) l.optimiseur.programme = l.batch.programmes.front();
    l.optimiseur.json = l.batch.json;
    l.optimiseur.paralleles = l.batch.paralleles;
    return 0;
  }
  if (!fenetre.empty() && l.action == LigneDeCommande::Batch) {
    message = "--" + fenetre + " ne s'emploie pas avec --batch";
    return 2;
  }
  // Checked here and not in the rows, because either list may be filled after the other.
  if (!l.batch.jeux.empty() && !l.batch.programmes.empty()) {
    message = "--jeu et --programme ne vont pas ensemble : une commande rejoue des parties ou lance des programmes";
    return 2;
  }
  if (l.batch.verifier && (l.batch.json || !l.batch.csv.empty() || l.batch.classement || !l.batch.jeux.empty())) {
    message = "--verifier ne se combine ni avec --json, --csv, --classement ni --jeu";
    return 2;
  }
  if (!l.capture.empty() && l.fermerApres < 0) {
    message = "--capture s'emploie avec --fermer-apres";
    return 2;
  }
  // Files without an option name are for the windows: --batch takes none, and the windows take two
  // at most. What kind of file each is does not matter here.
  const QStringList fichiers = p.positionalArguments();
  if (l.action == LigneDeCommande::Batch && !fichiers.isEmpty()) {
    message = "argument inattendu : " + fichiers.first().toStdString();
    return 2;
  }
  if (fichiers.size() > 2) {
    message = "trop de fichiers : un atelier et son programme au plus";
    return 2;
  }
  for (const QString& f : fichiers) l.fichiers.push_back(f.toStdString());
  return 0;
}

// The batch line is built from the table, so a new batch row appears by itself; the lines for the
// windows and for --optimiser are written out and must be changed by hand.
std::string UsageLigneDeCommande(const std::string& programme) {
  const std::string marge(8, ' ');  // under the name, past "Usage : "
  // The batch options, as many to a line as fit in 80 columns.
  std::string batch = marge + programme + " --batch FICHIER.kav";
  size_t debutLigne = 0;
  for (const OptionLigne& o : kOptions) {
    // The comparison goes through std::string because == between two char pointers would compare
    // addresses.
    if (o.domaine != Batch || std::string(o.nom) == "batch") continue;
    const std::string s = Synopsis(o);
    // The line so far plus the next option. With "kav", the first line starts at 31 columns and
    // --programme brings it to 60; the 23 of --jeu would make 83, so --jeu opens a new line after
    // an indent of 20.
    if (batch.size() - debutLigne + s.size() > 80) {
      batch += "\n";
      // Moved past the line break, so that the next width counts the new line alone.
      debutLigne = batch.size();
      batch += std::string(marge.size() + programme.size() + 9, ' ');  // under the options
    }
    batch += s;
  }
  return "Usage : " + programme + " [FICHIER.kav [FICHIER.prg]] [--fermer-apres MS [--capture FICHIER.png]]\n" +
         marge + programme + " FICHIER.prg|FICHIER.jeu\n" + batch + "\n" + marge + programme +
         " --optimiser FICHIER.kav [--programme DEPART.prg] [--secondes N | --essais N]\n" +
         std::string(marge.size() + programme.size() + 13, ' ') +
         "[--graine N] [--paralleles N] --sortie MEILLEUR.prg [--json]\n";
}

// Usage, then one section per domain with the rows of that domain in table order, then the exit
// statuses. The names stand at 2 columns and their text at 6, laid out by Paragraphe.
std::string AideLigneDeCommande(const std::string& programme) {
  std::string r = UsageLigneDeCommande(programme);
  r += "\nOuvre l'atelier FICHIER.kav et son programme FICHIER.prg ; un programme ou une partie seul est\n"
       "ouvert avec l'atelier pour lequel il a été fait, cherché dans son dossier.\n";
  // One title per Domaine, in the order of the enum: a new domain needs its title here and its
  // place in the loop below.
  const char* titres[] = {
      "Options générales", "Fenêtre", "Simulation sans affichage (--batch)",
      "Recherche d'un meilleur programme (--optimiser, avec aussi --programme, --json, --paralleles)"};
  for (Domaine d : {Toujours, Fenetre, Batch, Optimiseur}) {
    r += std::string("\n") + titres[d] + " :\n";
    for (const OptionLigne& o : kOptions) {
      if (o.domaine != d) continue;
      std::string noms = (o.court ? std::string("-") + o.court + ", " : std::string()) + "--" + o.nom +
                         (o.valeur ? std::string(" ") + o.valeur : "");
      r += "  " + noms + "\n" + Paragraphe(o.aide, 6, 78);
    }
  }
  r += "\nCodes de sortie : 0 terminé, 1 fichier refusé ou illisible, 2 ligne de commande incorrecte,\n"
       "3 (--verifier) quelque chose est à revoir dans l'atelier.\n";
  return r;
}

// The long names without dashes, in table order; one-letter names such as "h" are left out.
std::vector<std::string> NomsDesOptions() {
  std::vector<std::string> r;
  for (const OptionLigne& o : kOptions) r.push_back(o.nom);
  return r;
}
