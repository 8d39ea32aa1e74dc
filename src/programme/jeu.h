// A student's manual play as data: the recorder's pairs as rows, the play file (.jeu) that keeps
// them, tied to its workshop as a programme file is, and the edits of the recorded rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TListe;
class TEA;
class TPerroquet;
class TTemps;

// Captions of the boxes that tell the outcome of loading and saving a play file.
extern const char* const kTitreOuvrirJeu;  // "Ouvrir fichier partie"
extern const char* const kTitreSauverJeu;  // "Enregistrer fichier partie"

// Kinds of recorded action, as the play file stores them.
enum : int16_t { JEU_LANCE_PROD = 1, JEU_MATIERE = 2, JEU_TRANSFERT = 3, JEU_TRANSFERT_TOUT = 4 };

// One recorded action: its minute, its kind, the position of its station (launch, purchase) in
// the image list or of its link (transfers) in the link list, and its quantity (purchase and
// transfer of n pieces; 0 otherwise).
struct ActionJeu {
  int16_t minute = 0;
  int16_t type = 0;
  int16_t rang = 0;
  int16_t quantite = 0;
  bool operator==(const ActionJeu&) const = default;
};

// Whether the kind carries a quantity.
inline bool AvecQuantite(int type) { return type == JEU_MATIERE || type == JEU_TRANSFERT; }

// The row of a pair; false when its action names nothing of these lists.
bool DecritEA(TEA* ea, const TListe& images, const TListe& liaisons, ActionJeu& a);
// A pair for a row, its event tested on `temps`; null when the row names no station or link of
// the right kind.
TEA* ConstruitEA(const ActionJeu& a, const TListe& images, const TListe& liaisons, const TTemps* temps);

// What the play window shows of a pair: the action's label, the object it acts on (a station's
// name, or a link as "source -> destination"), the quantity ("" when the kind has none).
struct TexteEA {
  std::string action, objet, quantite;
};
TexteEA DecritTexteEA(TEA* ea);

// The play file: "JEU1" and its zero, the simulation signature and its zero, idAtelier, the
// number of rows, 8 bytes a row (kind, minute, position, quantity), then a 32-bit checksum of
// everything before it. Little-endian signed 16-bit words.
std::vector<uint8_t> EcritJeu(const std::vector<ActionJeu>& actions, int idAtelier, const char* signature);
// The checksum that ends a play file, of the n bytes before it.
uint32_t SommeJeu(const uint8_t* octets, size_t n);
// Checks the whole file before anything is built: header, workshop, size, checksum, and every
// row naming a station or link of its kind. 0 with the rows, or -1 with the message to show.
int VerifieJeu(const std::vector<uint8_t>& octets, const TListe& images, const TListe& liaisons, int idAtelier,
               const char* signature, std::vector<ActionJeu>& actions, std::string& message);

// The recorder's rows, in recording order; -1 when a pair names a vanished object.
int LitPerroquet(TPerroquet& perroquet, const TListe& images, const TListe& liaisons,
                 std::vector<ActionJeu>& actions);
// Empties the recorder and fills it with the rows (already checked against the lists).
void RemplitPerroquet(TPerroquet& perroquet, const std::vector<ActionJeu>& actions, const TListe& images,
                      const TListe& liaisons);

// Changes the minute and the quantity of a recorded pair. The recorder stays in minute order:
// a pair that changes minute goes after the pairs already recorded at its new minute. Returns
// the pair that replaces it (null, nothing changed, when the pair is not in the recorder).
TEA* ModifieEA(TPerroquet& perroquet, TEA* ea, int minute, int quantite, const TListe& images,
               const TListe& liaisons);
