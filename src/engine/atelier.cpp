#include "engine/atelier.h"

#include "platform/bip.h"

void TAtelier::RAZPoste(int, TPoste*) {}
void TAtelier::SaisieAchat(TEntree*) {}
void TAtelier::EnregistreLanceProd(TPoste*) {}
void TAtelier::EnregistreMatiere(TEntree*, int) {}
void TAtelier::EnregistreTransfertTout(TTransfert*) {}
void TAtelier::EnregistreTransfert(TTransfert*, int) {}
void TAtelier::Bip(int type) { MessageBeep(type); }
