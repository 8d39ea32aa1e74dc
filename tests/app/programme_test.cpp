#include <QProcess>
#include <gtest/gtest.h>

// The built program itself: its main window comes up offscreen, then closes.
TEST(Programme, FenetrePrincipaleSOuvreEtSeFerme) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(KAV_BINARY, {"--fermer-apres", "300"});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(out.contains("V.U.Z.")) << out.toStdString();
  EXPECT_TRUE(out.contains("Trésorerie")) << out.toStdString();
}

// `kav FICHIER.kav FICHIER.prg` opens the program on that workshop and programme.
TEST(Programme, OuvertSurUnAtelierEtSonProgramme) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  const QString atelier = KAV_SOURCE_DIR "/examples/atelier.kav";
  p.start(KAV_BINARY, {atelier, KAV_SOURCE_DIR "/examples/atelier.prg", "--fermer-apres", "500"});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0);
  QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(out.startsWith("V.U.Z. - [" + atelier + "]")) << out.toStdString();
  // The programme's frame takes the programme file's name.
  EXPECT_TRUE(out.contains("atelier.prg")) << out.toStdString();
}
