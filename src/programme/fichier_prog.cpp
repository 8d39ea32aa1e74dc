// The programme file: the lots of the programme, tied to the workshop they were planned on.
#include <cstring>
#include <filesystem>

#include "engine/poste.h"
#include "engine/transfer.h"
#include "platform/fichier.h"
#include "programme/entete.h"
#include "programme/event.h"
#include "programme/programme.h"
#include "programme/tlot.h"

const char* const kTitreOuvrirProg = "Ouvrir fichier programme";
const char* const kTitreSauverProg = "Enregistrer fichier programme";

namespace {

// The closing zero belongs to the mark: sizeof counts six bytes, and the same length goes to the
// header writer, to both header readers and to TailleEntete, so they stay in step.
const char kMagic[6] = {'P', 'R', 'O', 'G', '1', 0};
const char* const kPasUnProgramme = "Ce fichier n'est pas un fichier programme KAV ";
const char* const kAutreSimulation = "Ce fichier programme ne correspond pas à la simulation actuelle ";
const char* const kEndommage = "Ce fichier programme est incomplet ou endommagé ";
const char* const kInexistant = "fichier inexistant ! ";

}  // namespace

// Checks the header only, so true says nothing about the lots behind it. idAtelier is to be used
// only when the result is true.
bool IdAtelierDuProgramme(const std::string& chemin, const char* signature, int16_t& idAtelier) {
  TFicLecture f;
  return f.Ouvre(chemin) && LitEntete(f, kMagic, sizeof kMagic, signature, idAtelier) == EnteteLu::Bon;
}

// A failed check does not stop the writing: the buffer is filled to the end and only the result
// turns to -1. The caller must look at it before using the bytes, as Sauver_Prog does.
int TProgramme::EcritProgramme(TFicEcriture& fichier, int idAtelier, const char* signature) {
  int ok = 0;
  // Every station, link and constraint lot must be found again when the file is read.
  auto verifie = [&](TLot* lot) {
    LotStruct ls = lot->GetLotStruct();
    int rang = -1;
    if (ls.typeLot == LOT_MATIERE) rang = RangImage(ls.pEntree);
    if (ls.typeLot == LOT_PROD) rang = RangImage(ls.pPoste);
    if (ls.typeLot == LOT_TRANSFERT) rang = RangLiaison(ls.pTransfert);
    // A lot without an event gets an empty struct so that its type can be tested; the missing
    // event itself is refused two lines below.
    EventStruct es = lot->GetEvent() ? lot->GetEvent()->GetEventStruct() : EventStruct{};
    bool lien = es.typeEvent == EVENT_LOT_FINI || es.typeEvent == EVENT_LOT_N_FINIES;
    if (rang < 0 || !lot->GetEvent() || (lien && (!es.pLot || es.pLot->GetNumLot() < 0))) ok = -1;
  };
  EcritEntete(fichier, kMagic, sizeof kMagic, idAtelier, signature);
  EcritLots(fichier, verifie);
  return ok;
}

// Lays down the records both for the file and for the comparison in EstModifie: the lot's kind on
// 16 bits, then what SauverLot writes. verifie may be null; otherwise it sees each lot before its
// record is written. Lots of one kind come out in list order, so reading appends them in that same
// order.
void TProgramme::EcritLots(TFicEcriture& fichier, const std::function<void(TLot*)>& verifie) {
  const std::pair<TListe*, int> ordre[3] = {
      {&listeProd, LOT_PROD}, {&listeMatiere, LOT_MATIERE}, {&listeTransfert, LOT_TRANSFERT}};
  for (auto [liste, type] : ordre)
    PourChaque<TLot>(*liste, [&, type = type](TLot* lot) {
      if (verifie) verifie(lot);
      fichier.Ecrit16(type);
      lot->SauverLot(fichier);
    });
}

// The lots alone, without the header: the comparison needs neither the workshop number nor the
// signature.
std::vector<uint8_t> TProgramme::ContenuProgramme() {
  TFicEcriture f;
  EcritLots(f, nullptr);
  // data is a member of f, so a plain return would copy it; the move hands the buffer over.
  return std::move(f.data);
}

// Compares bytes instead of keeping a flag, so a change that is undone counts as no change. After
// InitProg both sides are empty and the programme counts as unmodified. Each call serialises all
// the lots again.
bool TProgramme::EstModifie() { return ContenuProgramme() != lotsEnregistres; }

void TProgramme::RetientProgramme() { lotsEnregistres = ContenuProgramme(); }

// Walks the file without building or changing any lot, so a refused file leaves the current
// programme as it was. The reads must follow the field order of the records EcritLots produces: a
// field added there has to be read here too, or the words after it are taken for the wrong ones.
int TProgramme::VerifieProgramme(const std::vector<uint8_t>& octets, int idAtelier, const char* signature,
                                 std::string& message) const {
  TFicLecture f(octets);
  switch (LitEntete(f, kMagic, sizeof kMagic, idAtelier, signature)) {
    case EnteteLu::Bon: break;
    case EnteteLu::Etranger: message = kPasUnProgramme; return -1;
    case EnteteLu::Incomplet: message = kEndommage; return -1;
    case EnteteLu::AutreAtelier: message = kAutreSimulation; return -1;
  }

  // Every record: kind, launch condition, station or link; lot references checked at the end,
  // once the number of lots of each kind is known.
  struct Reference {
    int16_t type, num;
  };
  std::vector<Reference> references;
  int nbLots[4] = {0, 0, 0, 0};
  bool bon = true;
  while (bon && !f.Fin()) {
    int16_t type = 0, taille = 0, typeEvent = 0, mot = 0, rang = 0, drapeau = 0;
    f.Lit16(type);
    f.Lit16(taille);
    f.Lit16(typeEvent);
    // Refused before the kind serves as an index into nbLots.
    if (type < LOT_MATIERE || type > LOT_TRANSFERT) {
      bon = false;
      break;
    }
    Reference ref{};
    // The event's type decides how many words follow: one for an instant, a lot's kind and number
    // for a finished lot, and one more word before these two for EVENT_LOT_N_FINIES. A material
    // lot launched at an instant thus takes 5 words (10 bytes), a production lot waiting on
    // EVENT_LOT_N_FINIES 8 words (16 bytes).
    switch (typeEvent) {
      case EVENT_INSTANT: f.Lit16(mot); break;
      case EVENT_LOT_N_FINIES: f.Lit16(mot); [[fallthrough]];
      case EVENT_LOT_FINI:
        f.Lit16(ref.type);
        f.Lit16(ref.num);
        references.push_back(ref);
        break;
      default: bon = false; break;
    }
    f.Lit16(rang);
    if (type != LOT_MATIERE) f.Lit16(drapeau);
    // A record cut short, or a station or link that is not there or not of the lot's kind.
    bool designe = type == LOT_MATIERE ? GetEntree(rang) != nullptr
                   : type == LOT_PROD  ? GetPoste(rang) != nullptr
                                       : GetTransfert(rang) != nullptr;
    if (f.Echec() || !designe) bon = false;
    ++nbLots[type];
  }
  // Lot numbers start at 0 within their kind: with 3 production lots, number 2 passes and number 3
  // is refused.
  for (const Reference& r : references)
    if (r.type < LOT_MATIERE || r.type > LOT_TRANSFERT || r.num < 0 || r.num >= nbLots[r.type]) bon = false;
  if (!bon) {
    message = kEndommage;
    return -1;
  }
  message.clear();
  return 0;
}

// The check comes before InitProg, since from there on the current lots are gone. InitProg also
// clears nomFichier, which the caller has to set again.
int TProgramme::LitProgramme(TFicLecture& fichier, int idAtelier, const char* signature, std::string& message) {
  if (VerifieProgramme(fichier.data, idAtelier, signature, message) != 0) return -1;
  InitProg();
  const size_t entete = TailleEntete(sizeof kMagic, signature);

  // First pass: the lots, in file order, each appended to its list.
  TFicLecture f1(fichier.data);
  // A sink for the header, already checked, so that both passes start on the first record.
  std::vector<uint8_t> saut(entete);
  f1.Lit(saut.data(), entete);
  while (!f1.Fin()) {
    // The kind is read here and the constructor takes the rest of the record from f1. It has to
    // stop exactly at the next kind, or the loop loses its place.
    switch (f1.Lit16()) {
      case LOT_MATIERE: listeMatiere.Append(new TLotMatiere(this, f1)); break;
      case LOT_PROD: listeProd.Append(new TLotProd(this, f1)); break;
      case LOT_TRANSFERT: listeTransfert.Append(new TLotTransfert(this, f1)); break;
      default: break;  // not reached: the file has been checked
    }
  }

  // Second pass: now that every lot exists, the lot references are resolved.
  TFicLecture f2(fichier.data);
  f2.Lit(saut.data(), entete);
  // One cursor per kind, because the kinds may alternate in the file. For the records production,
  // material, production, the third finds the production cursor on that list's second lot,
  // whatever came between.
  TNoeud* position[4] = {nullptr, listeMatiere.Premier(), listeProd.Premier(), listeTransfert.Premier()};
  TListe* listes[4] = {nullptr, &listeMatiere, &listeProd, &listeTransfert};
  while (!f2.Fin()) {
    int type = f2.Lit16();
    if (type < LOT_MATIERE || type > LOT_TRANSFERT || !position[type]) break;
    static_cast<TLot*>(position[type])->MiseAJourEvent(f2);
    position[type] = listes[type]->Suivant(position[type]);
    // Past the last lot the cursor becomes null, so a further record of this kind would end the
    // loop instead of using the list's end marker as a lot.
    if (position[type] && listes[type]->IsFin()) position[type] = nullptr;
  }
  MisAJourTDebut();
  // The programme as loaded becomes the reference that EstModifie compares with.
  RetientProgramme();
  message.clear();
  return 0;
}

// Returns 1 when loaded, 2 when confirme declines, -1 with a message on failure. The file is
// checked before the question, so nobody is asked to give up a programme for a file that would be
// refused. Without confirme the load goes ahead.
int TProgramme::Charger_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                             const std::function<bool()>& confirme) {
  TFicLecture fichier;
  if (!fichier.Ouvre(chemin)) {
    message = fichier.Absent() ? kInexistant : TexteLectureImpossible(chemin, fichier.Raison());
    return -1;
  }
  if (VerifieProgramme(fichier.data, idAtelier, signature, message) != 0) return -1;
  if (confirme && !confirme()) {
    message.clear();
    return 2;
  }
  if (LitProgramme(fichier, idAtelier, signature, message) != 0) return -1;
  // Set after LitProgramme, whose InitProg clears it.
  nomFichier = chemin;
  return 1;
}

// Returns 1 when saved, 2 when ecrase declines, -1 with a message on failure. The name and the
// reference bytes change only after a successful write, so a failed save leaves the answer of
// EstModifie as it was.
int TProgramme::Sauver_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                            const std::function<bool()>& ecrase) {
  // A file that cannot be replaced (a folder, read-only...) is refused before the question.
  if (const std::string refus = RefusEcriture(chemin); !refus.empty()) {
    message = TexteEcritureImpossible(chemin, refus);
    return -1;
  }
  // With ec, exists reports an error as false instead of throwing; the question is then skipped
  // and the write itself settles the outcome.
  std::error_code ec;
  if (std::filesystem::exists(chemin, ec) && ecrase && !ecrase()) {
    message.clear();
    return 2;
  }
  // The whole content is built in memory first, so a programme that fails its check never reaches
  // the disk.
  TFicEcriture fichier;
  if (EcritProgramme(fichier, idAtelier, signature) != 0) {
    message = "Ce programme désigne un poste, une liaison ou un lot disparu : fichier non enregistré ";
    return -1;
  }
  std::string erreur;
  if (!fichier.SauveAtomique(chemin, &erreur)) {
    message = TexteEcritureImpossible(chemin, erreur);
    return -1;
  }
  nomFichier = chemin;
  RetientProgramme();
  message.clear();
  return 1;
}
