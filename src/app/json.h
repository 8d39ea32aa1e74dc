// The batch's JSON, written straight into one string: the same text as the toolkit's compact
// writer gives for the same objects (integers, booleans, null, strings escaped alike), in the
// order the caller writes. The toolkit's objects sort their keys: callers write them sorted, by
// byte, as their outputs have always been.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EcritureJson {
 public:
  explicit EcritureJson(size_t reserve = 256) { texte.reserve(reserve); }

  void DebutObjet() { Ouvre('{'); }
  void FinObjet() { Ferme('}'); }
  void DebutTableau() { Ouvre('['); }
  void FinTableau() { Ferme(']'); }
  // The key of the next value, which must follow the one before it in byte order: a plain ASCII
  // name, written as it is.
  void Cle(std::string_view cle);
  void Entier(int64_t v);
  void Booleen(bool v);
  void Nul();
  void Chaine(std::string_view s);

  const std::string& Texte() const { return texte; }
  std::string Prend() { return std::move(texte); }

 private:
  void Ouvre(char c);
  void Ferme(char c);
  void Separe() {
    if (apresValeur) texte += ',';
    apresValeur = false;
  }

  std::string texte;
  bool apresValeur = false;  // a value was written in the current object or array
#ifndef NDEBUG
  std::vector<std::string> dernieresCles;  // per open object, the last key written
#endif
};

// A string as the toolkit's compact writer writes it, quotes included.
void AjouteChaineJson(std::string& sortie, std::string_view s);
