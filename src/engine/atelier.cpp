/*
 * Gives the base workshop its empty answers, so a derived class overrides only the requests it
 * serves.
 */
#include "engine/atelier.h"

void TAtelier::RAZPoste(int, TPoste*) {}
void TAtelier::SaisieAchat(TEntree*) {}
void TAtelier::Bip(int) {}
void TAtelier::EnregistreLanceProd(TPoste*) {}
void TAtelier::EnregistreMatiere(TEntree*, int) {}
void TAtelier::EnregistreTransfertTout(TTransfert*) {}
void TAtelier::EnregistreTransfert(TTransfert*, int) {}
