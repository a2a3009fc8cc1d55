#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class Screen;

// The page's Save picture and Save session: what the host hands over to the
// page's script (save.js) to download.
class PageSaving {
 public:
  // Told the file name of each picture as it is saved (a session recorder's shot).
  std::function<void(const std::string& name)> onPicture;
  // The session so far, as a replay script.
  std::function<std::string()> sessionSoFar;

  // The next present saves the screen.
  void pictureWanted() { pictureWanted_ = true; }
  // At a point the replay can take the same shot (LiveHost::takePictures): the
  // screen as its palette shows it, without the pointer, if a picture was asked
  // for, as zorvatika-YYYYMMDD-HHMMSS.png.
  void present(const Screen& screen);
  void offerSession() const;
  // The whole session, once the program has ended: the page keeps it for its button.
  void keepSession(const std::string& script) const;

 private:
  std::string nameAt(std::time_t when);

  bool pictureWanted_ = false;
  std::time_t lastSecond_ = -1;
  int inSameSecond_ = 0;
  std::vector<uint8_t> picture_;  // RGBA, as the canvas takes it
};
