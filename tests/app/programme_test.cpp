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
