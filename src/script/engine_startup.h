// The engine's start-up: the game's folder, what the shell chooses for the start (the script the
// command line names, the folder the saves go to), how far the start-up went, and whether the
// engine runs, from the start-up until a script error stops it.
#pragma once

#include <string>
#include <utility>

namespace quill {

class EngineStartup {
 public:
  explicit EngineStartup(std::string exeFolder) : exeFolder_(std::move(exeFolder)) {}

  // The game's folder, and the folder its saves go to (chosen by the shell after the start-up).
  const std::string& ExeFolder() const { return exeFolder_; }
  const std::string& SaveFolder() const { return saveFolder_; }
  // unmade: why the folder could not be made (the system's words); empty when it is there.
  void SetSaveFolder(std::string folder, std::string unmade = {}) {
    saveFolder_ = std::move(folder);
    saveFolderUnmade_ = std::move(unmade);
  }
  const std::string& SaveFolderUnmade() const { return saveFolderUnmade_; }
  // The script the command line starts the game at (0: the title's script alone).
  int CommandLineScript() const { return commandLineScript_; }
  void SetCommandLineScript(int script) { commandLineScript_ = script; }

  // The phase a start-up error names: 1 while the parts are built, 4 once they are.
  int Phase() const { return phase_; }
  // 1 once the parts are built; a failed start-up leaves 0.
  int Initialised() const { return initialised_; }
  int Running() const { return running_; }
  // The word the picture-list screen holds at 0 while it is open.
  int& RunningWord() { return running_; }

  void BeginParts() {
    phase_ = 1;
    running_ = 1;
  }
  void PartsBuilt() {
    phase_ = 4;
    initialised_ = 1;
  }
  // A failed start-up stops the engine with it.
  void Fail() {
    initialised_ = 0;
    running_ = 0;
  }
  // A script error stops the engine; nothing runs until the window closes.
  void Stop() { running_ = 0; }
  // A test harness starts an engine that a script error stopped again, or takes the start-up
  // back to see the close without the question.
  void SetRunning(int on) { running_ = on; }
  void SetInitialised(int done) { initialised_ = done; }

 private:
  std::string exeFolder_;
  std::string saveFolder_;
  std::string saveFolderUnmade_;
  int commandLineScript_ = 0;
  int phase_ = 0;
  int initialised_ = 0;
  int running_ = 0;
};

}  // namespace quill
