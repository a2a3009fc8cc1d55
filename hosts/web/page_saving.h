#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/drawing_options.h"
#include "platform/host.h"

class Screen;

// The page's Save picture, Save drawing and Save session: what the host hands
// over to the page's script (save.js) to download.
class PageSaving {
 public:
  // The most of a session the page keeps in the browser's storage.
  static constexpr std::size_t kMostKeptBytes = 512 * 1024;
  // Told the file name of each picture and drawing as it is saved (a session
  // recorder's shot and svg lines).
  std::function<void(const std::string& name)> onPicture;
  std::function<void(const std::string& name, const DrawingOptions& options)> onDrawing;
  // The session so far, as a replay script, for Save session. For keeping it:
  // its lines of input so far (they change when the person does something),
  // and what was recorded past its first `from` bytes with the lines that
  // end it now.
  std::function<std::string()> sessionSoFar;
  std::function<std::size_t()> sessionInputLines;
  struct SessionPart {
    std::string added, ending;
  };
  std::function<SessionPart(std::size_t from)> sessionSince;

  // The next present saves the screen, or the drawing.
  void pictureWanted() { pictureWanted_ = true; }
  void drawingWanted(const DrawingOptions& options) {
    drawingWanted_ = true;
    drawingOptions_ = options;
  }
  // At a point the replay can take the same shot (LiveHost::takePictures): the
  // screen as its palette shows it, without the pointer, if a picture was asked
  // for, as zorvatika-YYYYMMDD-HHMMSS.png; the latest build's drawing, if one
  // was asked for, as zorvatika-YYYYMMDD-HHMMSS.svg. Tells the page whether
  // there is a drawing to save when that changes.
  // With a drawing, its figure's link; the session so far to keep, at most
  // once a second and only when its input has changed, what is new of it
  // alone.
  void present(const Display& display);
  void offerSession() const;
  // A fresh start's recording: the page keeps it in place of the last one.
  void sessionStarted();
  // The whole session, once the program has ended: downloaded, and kept for
  // the page's button.
  void sessionEnded(const std::string& script);

 private:
  static std::string sessionName();
  // As the window names its files; a second in the same second gets -2, a
  // third -3, so that a replay of the session keeps them apart too.
  struct Names {
    std::time_t lastSecond = -1;
    int inSameSecond = 0;
    std::string at(std::time_t when, std::string_view extension);
  };
  void savePicture(const Screen& screen);
  void keep(const SessionPart& part, bool ended);

  bool pictureWanted_ = false;
  bool drawingWanted_ = false;
  DrawingOptions drawingOptions_;  // how the drawing asked for is laid out
  bool drawingOffered_ = false;
  double nextKeep_ = 0;          // when the session is next handed over to keep
  std::size_t keptLines_ = 0;    // its lines of input then
  std::size_t handed_ = 0;       // the bytes of it the page has
  bool keeping_ = true;          // false once it has grown past kMostKeptBytes
  Names pictureNames_, drawingNames_;
  std::vector<uint8_t> picture_;  // RGBA, as the canvas takes it
};
