#pragma once
// Cuts what the relay sends into the JSON texts of its frames, "__JSON__START__" + JSON +
// "__JSON__END__". The rules the lobby and the room rely on:
// - a frame is the first start marker and the first end marker after it;
// - an end marker before that start marker closes nothing;
// - text before a start marker stays where it is, so its tail may still join later bytes
//   into a start marker (only the last 14 bytes of it can ever matter, so only they are kept);
// - a frame longer than the relay's own limit is dropped: the bytes held for it are let go at
//   once and the rest of it is passed over as it arrives, up to its end marker.
// Work is linear in what arrives: searches resume where they stopped, and the consumed front
// of the buffer is let go by compact(), once per poll.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

inline constexpr std::string_view kRelvoxFrameStart = "__JSON__START__";
inline constexpr std::string_view kRelvoxFrameEnd = "__JSON__END__";
// The relay's bound on one frame, markers included.
inline constexpr std::size_t kRelvoxMaxFrameBytes = std::size_t{1} << 20;

class RelvoxFrames {
 public:
  struct Cut {
    bool dropped = false;   // a frame over the bound; json is then empty
    std::string_view json;  // valid until the next append, compact or clear
  };

  explicit RelvoxFrames(std::size_t maxFrameBytes = kRelvoxMaxFrameBytes)
      : maxFrameBytes_(maxFrameBytes) {}

  void append(std::string_view bytes) { buffer_.append(bytes); }
  // The next frame, or nothing until more bytes arrive. A dropped frame is reported once, when
  // it first passes the bound.
  std::optional<Cut> next();
  // Lets go of what has been consumed.
  void compact();
  void clear();
  // Bytes kept for a frame or marker not yet complete.
  std::size_t held() const { return buffer_.size() - pos_ + carry_.size() + before_.size(); }

 private:
  enum class State { Seek, InFrame, Skipping };

  bool findStart();
  std::size_t find(std::string_view marker, std::size_t from) const;
  // Where the search for an end marker resumes once the buffer has been searched to its end.
  std::size_t resumeEndSearch(std::size_t from) const;

  std::size_t maxFrameBytes_;
  State state_ = State::Seek;
  std::string buffer_;
  std::size_t pos_ = 0;  // the front of buffer_ before this is consumed
  // Seek: the tail of the text that stands just before buffer_[pos_].
  std::string carry_;
  // InFrame: the frame begins at pos_, or frameCarried_ bytes before it when its start marker
  // began in the carried text; its JSON begins at jsonAt_. InFrame and Skipping: the search
  // for the end marker resumes at scan_, and before_ is the tail of the text before the frame.
  std::size_t frameCarried_ = 0;
  std::size_t jsonAt_ = 0;
  std::size_t scan_ = 0;
  std::string before_;
};

}  // namespace vandrel
