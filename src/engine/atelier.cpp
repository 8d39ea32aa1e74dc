#include "engine/atelier.h"

bool TAtelier::Contient(const TVue*) const { return false; }
void TAtelier::RAZPoste(int, TPoste*) {}
void TAtelier::SaisieAchat(TEntree*) {}
void TAtelier::EnregistreLanceProd(TPoste*) {}
void TAtelier::EnregistreMatiere(TEntree*, int) {}
void TAtelier::EnregistreTransfertTout(TTransfert*) {}
void TAtelier::EnregistreTransfert(TTransfert*, int) {}
