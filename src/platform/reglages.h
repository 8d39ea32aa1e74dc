// The user's settings, kept by the toolkit where the desktop keeps them (the program's name and
// its maker's name its own, set here once).
#pragma once
#include <string>
#include <vector>

inline constexpr const char* ORGANISATION_REGLAGES = "KAV";
inline constexpr const char* APPLICATION_REGLAGES = "KAV";

// A list of texts under a key ("recents/ateliers"); empty when none was written.
std::vector<std::string> LitListeReglage(const std::string& cle);
void EcritListeReglage(const std::string& cle, const std::vector<std::string>& valeurs);
// The folder the settings are kept in from now on, for the whole process (tests and scripted
// runs, which must never touch the user's own).
void PlaceReglages(const std::string& dossier);
