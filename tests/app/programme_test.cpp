#include <gtest/gtest.h>
#include <QDir>
#include <QString>

#include "support/processus.h"

// The built program itself: its main window comes up offscreen, then closes.
TEST(Programme, FenetrePrincipaleSOuvreEtSeFerme) {
  const Execution e = LanceFenetre(KAV_BINARY, {"--fermer-apres", "300"});
  EXPECT_EQ(e.code, 0) << e.err;
  const QString out = QString::fromStdString(e.out);
  EXPECT_TRUE(out.contains("V.U.Z.")) << out.toStdString();
  EXPECT_TRUE(out.contains("Trésorerie")) << out.toStdString();
}

// `kav FICHIER.kav FICHIER.prg` opens the program on that workshop and programme.
TEST(Programme, OuvertSurUnAtelierEtSonProgramme) {
  const QString atelier = KAV_SOURCE_DIR "/examples/atelier.kav";
  const Execution e = LanceFenetre(KAV_BINARY,
                                   {atelier, KAV_SOURCE_DIR "/examples/atelier.prg", "--fermer-apres", "500"});
  EXPECT_EQ(e.code, 0) << e.err;
  const QString out = QString::fromStdString(e.out);
  EXPECT_TRUE(out.startsWith("V.U.Z. - [" + atelier + "]")) << out.toStdString();
  // The programme's frame takes the programme file's name.
  EXPECT_TRUE(out.contains("atelier.prg")) << out.toStdString();
}

// A name given relative to the current folder is shown full, as the file dialog gives it.
TEST(Programme, UnNomRelatifEstMontreEntier) {
  const QString ici = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(KAV_SOURCE_DIR "/tests"));
  const Execution e = LanceFenetre(KAV_BINARY, {"../examples/atelier.kav", "--fermer-apres", "300"});
  QDir::setCurrent(ici);
  EXPECT_EQ(e.code, 0) << e.err;
  const QString out = QString::fromStdString(e.out);
  EXPECT_TRUE(out.startsWith("V.U.Z. - [" + QDir::cleanPath(KAV_SOURCE_DIR "/examples/atelier.kav") + "]"))
      << out.toStdString();
}
