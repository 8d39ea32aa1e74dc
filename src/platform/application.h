// The application object and its message loop.
#pragma once
#include <memory>
#include <string>

class TWindow;

class TApplication {
 public:
  explicit TApplication(const char* name);
  virtual ~TApplication();
  // Creates MainWindow (owned).
  virtual void InitMainWindow() = 0;
  // Creates and shows the main window, then runs the message loop until it is closed.
  int Run();
  // Runs the pending messages once (used by tests and the batch runner).
  static void ProcessMessages();
  // Ends the message loop at once, without asking the windows whether they may close (scripts
  // that have done their work). Run then returns status.
  static void Quitte(int status = 0);
  std::string Name;
  std::unique_ptr<TWindow> MainWindow;
};
