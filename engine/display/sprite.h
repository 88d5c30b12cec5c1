#pragma once
// Image sheets (one picture holding same-sized frames) and sprites that play named sequences.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/node.h"

namespace engine {

struct SheetFrame {
  double x = 0, y = 0, width = 0, height = 0;  // content units
};

// Frame rectangles are in content units; sheetContentWidth/Height tell how they map onto a
// larger ("@2x") file. 0 means the file's own pixel size.
struct ImageSheet {
  std::string path;
  std::vector<SheetFrame> frames;  // frame n is frames[n - 1]
  double sheetContentWidth = 0;
  double sheetContentHeight = 0;
};

struct SpriteSequence {
  std::string name;
  std::vector<int> frames;  // 1-based frame numbers of the sheet
  int time = 500;           // ms for the whole sequence
  int loopCount = 0;        // 0 = loop without end
};

class Sprite : public Node {
 public:
  Sprite(Display& d, std::shared_ptr<const ImageSheet> sheet, std::vector<SpriteSequence> seqs);

  // Switches to the named sequence, at its first frame, paused. False (and no change) for an
  // unknown name.
  bool setSequence(const std::string& seqName);
  void play();
  void pause() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  const std::string& sequence() const;
  int frame() const;  // 1-based frame number of the sheet now shown (0 when none)
  const ImageSheet& sheet() const { return *sheet_; }
  double width() const override;
  double height() const override;
  void advance(int64_t nowMs);

 private:
  std::shared_ptr<const ImageSheet> sheet_;
  std::vector<SpriteSequence> seqs_;
  int current_ = -1;
  size_t index_ = 0;
  bool playing_ = false;
  int64_t startedAt_ = -1;
};

}  // namespace engine
