// The programme as a model: the lots in their three lists, their minute and their plans, the
// conflicts of machine among them, and the programme file. Whoever owns the simulation owns it;
// the programme chart (TFenProg) only shows it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#include "foundation/liste.h"
#include "platform/fichier.h"
#include "platform/types.h"
#include "programme/tlot.h"
#include "programme/verification.h"

class TEvent;
class TEntree;
class TListeImage;
class TListeLiaison;
class TListeMachine;
class TPoste;
class TTemps;
class TTransfert;

// Captions of the boxes that tell the outcome of loading and saving a programme file.
extern const char* const kTitreOuvrirProg;  // "Ouvrir fichier programme"
extern const char* const kTitreSauverProg;  // "Enregistrer fichier programme"

// The workshop a programme file was made for, read from its head; false when the file cannot be
// read or is no programme file of that signature.
bool IdAtelierDuProgramme(const std::string& chemin, const char* signature, int16_t& idAtelier);

// Row pitch and first baseline of the programme chart.
constexpr int Y_PREMIERE_LIGNE = 74;
constexpr int PAS_LIGNE = 44;

// What the lots ask of the chart that shows them, and what the chart is told: its bottom edge and
// scroll offsets, a part of it to redraw (client coordinates), the lot selected; after the lots'
// minute; when every lot is gone.
class TVueProgramme {
 public:
  virtual ~TVueProgramme() = default;
  virtual int GetBas() const = 0;
  virtual int GetDecalage() const = 0;
  virtual int GetDecalageY() const = 0;
  virtual void Redessine(const RECT& r) = 0;
  virtual TLot* GetLotSelect() const = 0;
  virtual void MinuteJouee(int t) = 0;
  virtual void ProgrammeVide() = 0;
};

class TProgramme {
 public:
  // machines: the machine rows, in their order; temps: the minute the instant events read.
  TProgramme(TListeMachine* machines, TListeImage* images, TListeLiaison* liaisons, const TTemps* temps);
  ~TProgramme();
  TProgramme(const TProgramme&) = delete;
  TProgramme& operator=(const TProgramme&) = delete;

  // The chart that shows the programme, null when none does.
  void SetVue(TVueProgramme* v) { pVue = v; }
  TVueProgramme* GetVue() const { return pVue; }
  const TTemps* GetPTemps() const { return pTemps; }

  // One minute of every lot: raw material, then transfer, then production.
  void Top(int t);
  // Every lot back to waiting (the simulation's resets).
  void RAZProg();
  // Deletes every lot and forgets the programme file.
  void InitProg();
  // Recomputes every lot's plan.
  void MisAJourTDebut();
  // Makes a lot of the record's kind with that event and appends it to its list; null (and the
  // event deleted) for an unknown kind or a lot without its station or link.
  TLot* ConstruitLot(LotStruct* ls, TEvent* ev);
  // Applies a modification to a lot: the event left over is deleted, the plans recomputed.
  // Returns ModifieLot's result (-1 refused: the lot would wait on a cycle of lots).
  int Modifie(TLot* lot, LotStruct* ls, TEvent* nouveau);
  // Deletes a lot; those it launched are launched at its planned start.
  void Supprime(TLot* lot);
  void SupprimeLien(TListe* liste, TLot* supprime);
  // Minute of the programme's last minute in this run, -1 before the run (or after a reset).
  int GetTProg() const { return tProg; }

  // Row baselines of the chart, which the lots keep: the machines in the machine list's order,
  // then the entries in the image list's order.
  int GetYMachine(int numMachine);
  int GetYMatiere(TEntree* entree) const;
  // The number of rows: machines and entries.
  int NbLignes() const;

  // The workshop's station or link at a file position, null when it is not of the kind needed.
  TEntree* GetEntree(int rang) const;
  TPoste* GetPoste(int rang) const;
  TTransfert* GetTransfert(int rang) const;
  // Whether a transfer lot other than `sauf` uses that link.
  int LiaisonUtilisee(TTransfert* liaison, TLot* sauf) const;
  // Positions in the workshop's lists, and of a lot in its kind's list, as the file keeps them;
  // -1 when not there. A file of thousands of lots on thousands of stations asks for each.
  int RangImage(TNoeud* image) const;
  int RangLiaison(TNoeud* liaison) const;
  int RangLot(TLot* lot) const;

  // The conflicts of machine among the planned production lots.
  std::vector<ConflitMachine> Conflits() const;
  // The conflict to tell after a change of `lot`: its own (a conflict between two other lots is
  // not news of this one); after a load (no lot), the first one. False when there is none.
  bool ConflitATelle(TLot* lot, ConflitMachine& c) const;

  // Programme file. The writer gives -1 when a lot names a station, link or lot that is no
  // longer there (the file could not be read back).
  int EcritProgramme(TFicEcriture& fichier, int idAtelier, const char* signature);
  // Checks a whole file against this workshop without changing anything: 0 when it can be
  // loaded, otherwise -1 and the message to show.
  int VerifieProgramme(const std::vector<uint8_t>& octets, int idAtelier, const char* signature,
                       std::string& message) const;
  // Replaces the programme by the file's lots once the whole file has been checked; -1 and the
  // message, with the programme unchanged, when it is refused.
  int LitProgramme(TFicLecture& fichier, int idAtelier, const char* signature, std::string& message);
  // The commands without their dialogs: 1 done, 2 given up at a question, -1 refused or failed
  // with the message to show. confirme asks whether the programme in progress may be lost,
  // ecrase whether an existing file may be replaced; left empty, yes.
  int Charger_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                   const std::function<bool()>& confirme);
  int Sauver_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                  const std::function<bool()>& ecrase);
  // Whether the lots differ from those last loaded or saved; a programme cleared by InitProg is
  // a new one, unchanged. Running the lots changes nothing of what a file keeps.
  bool EstModifie();
  void RetientProgramme();

  std::string nomFichier;
  TListeMachine* pListeMach;
  TListeImage* pListeImage;
  TListeLiaison* pListeLiaison;
  TListe listeMatiere;
  TListe listeProd;
  TListe listeTransfert;

 private:
  static void VideListe(TListe& liste);

  const TTemps* pTemps;
  TVueProgramme* pVue = nullptr;
  int16_t tProg = -1;
  // The lots a minute can still change (not Clos), by kind, in the order of their lists. Read
  // again from the lists after a reset, a change of a lot or of a list, or a minute that does not
  // follow the last one.
  // With each, what its launch event waits for: the first clock minute at which it can hold
  // (an instant), or the lot it follows, with that lot's GetAvancees when the event was last
  // found not to hold (dort).
  template <class T>
  struct LotOuvert {
    T* lot;
    TLot* suivi;
    int reveil;
    uint32_t vu;
    bool dort;
  };
  std::vector<LotOuvert<TLotMatiere>> matieresOuvertes;
  std::vector<LotOuvert<TLotTransfert>> transfertsOuverts;
  std::vector<LotOuvert<TLotProd>> prodsOuverts;
  TSuiviListe suiviLots[3];  // raw material, transfer, production
  bool lotsOuvertsAJour = false;
  void LitLotsOuverts();
  // The row of each machine number and of each entry, read again when their list changes.
  std::unordered_map<int, int> rangMachine;
  TSuiviListe suiviMachines;
  mutable std::unordered_map<const TNoeud*, int> rangEntree;
  mutable TSuiviListe suiviEntrees;
  // The positions in the workshop's lists and in the lots' lists (raw material, production,
  // transfer).
  mutable TRangsListe rangsImages, rangsLiaisons, rangsLots[3];
  // The lots as their file holds them (without its head), and as they were last loaded or saved.
  void EcritLots(TFicEcriture& fichier, const std::function<void(TLot*)>& verifie);
  std::vector<uint8_t> ContenuProgramme();
  std::vector<uint8_t> lotsEnregistres;
};
