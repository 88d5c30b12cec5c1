#include "auction/relvox_frames.h"

#include <string.h>

#include <algorithm>

namespace vandrel {

namespace {

// Only this much of the text before a start marker can still turn out to begin one.
constexpr std::size_t kCarry = kRelvoxFrameStart.size() - 1;

void keepTail(std::string& kept, std::string_view more) {
  if (more.size() >= kCarry) {
    kept.assign(more.substr(more.size() - kCarry));
    return;
  }
  kept.append(more);
  if (kept.size() > kCarry) kept.erase(0, kept.size() - kCarry);
}

}  // namespace

std::size_t RelvoxFrames::find(std::string_view marker, std::size_t from) const {
  if (from >= buffer_.size()) return std::string::npos;
  const void* at =
      memmem(buffer_.data() + from, buffer_.size() - from, marker.data(), marker.size());
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - buffer_.data())
            : std::string::npos;
}

std::size_t RelvoxFrames::resumeEndSearch(std::size_t from) const {
  std::size_t overlap = kRelvoxFrameEnd.size() - 1;
  return std::max(from, buffer_.size() - std::min(buffer_.size(), overlap));
}

bool RelvoxFrames::findStart() {
  std::string_view live = std::string_view(buffer_).substr(pos_);
  std::string_view carried = carry_;
  // A start marker that begins in the carried text and ends in what came after it.
  for (std::size_t i = 0; i < carried.size(); ++i) {
    std::size_t inCarry = carried.size() - i;
    if (carried.substr(i) != kRelvoxFrameStart.substr(0, inCarry)) continue;
    std::size_t rest = kRelvoxFrameStart.size() - inCarry;
    if (live.size() < rest) return false;  // too little has come to tell
    if (live.substr(0, rest) != kRelvoxFrameStart.substr(inCarry)) continue;
    before_.assign(carried.substr(0, i));
    frameCarried_ = inCarry;
    jsonAt_ = pos_ + rest;
    scan_ = jsonAt_;
    carry_.clear();
    state_ = State::InFrame;
    return true;
  }
  std::size_t at = find(kRelvoxFrameStart, pos_);
  if (at == std::string::npos) {
    keepTail(carry_, live);
    pos_ = buffer_.size();
    return false;
  }
  before_ = std::move(carry_);
  keepTail(before_, live.substr(0, at - pos_));
  carry_.clear();
  pos_ = at;
  frameCarried_ = 0;
  jsonAt_ = at + kRelvoxFrameStart.size();
  scan_ = jsonAt_;
  state_ = State::InFrame;
  return true;
}

std::optional<RelvoxFrames::Cut> RelvoxFrames::next() {
  for (;;) {
    switch (state_) {
      case State::Seek:
        if (!findStart()) return std::nullopt;
        break;

      case State::InFrame: {
        std::size_t at = find(kRelvoxFrameEnd, scan_);
        std::size_t end = at == std::string::npos ? buffer_.size() : at + kRelvoxFrameEnd.size();
        if (frameCarried_ + end - pos_ > maxFrameBytes_) {
          if (at == std::string::npos) {
            // Let the held bytes go now; the rest of the frame is passed over as it comes.
            scan_ = resumeEndSearch(jsonAt_);
            pos_ = scan_;
            state_ = State::Skipping;
          } else {
            pos_ = end;
            carry_ = std::move(before_);
            before_.clear();
            state_ = State::Seek;
          }
          return Cut{true, {}};
        }
        if (at == std::string::npos) {
          scan_ = resumeEndSearch(scan_);
          return std::nullopt;
        }
        Cut cut{false, std::string_view(buffer_).substr(jsonAt_, at - jsonAt_)};
        pos_ = end;
        carry_ = std::move(before_);
        before_.clear();
        state_ = State::Seek;
        return cut;
      }

      case State::Skipping: {
        std::size_t at = find(kRelvoxFrameEnd, scan_);
        if (at == std::string::npos) {
          scan_ = resumeEndSearch(scan_);
          pos_ = scan_;
          return std::nullopt;
        }
        pos_ = at + kRelvoxFrameEnd.size();
        carry_ = std::move(before_);
        before_.clear();
        state_ = State::Seek;
        break;
      }
    }
  }
}

void RelvoxFrames::compact() {
  // Moving the rest to the front costs no more than what was consumed, so the work stays
  // linear; a buffer consumed to its end is simply emptied.
  if (pos_ == 0 || pos_ < buffer_.size() - pos_) return;
  buffer_.erase(0, pos_);
  if (state_ != State::Seek) {
    jsonAt_ -= std::min(jsonAt_, pos_);
    scan_ -= pos_;
  }
  pos_ = 0;
}

void RelvoxFrames::clear() {
  state_ = State::Seek;
  buffer_.clear();
  pos_ = 0;
  carry_.clear();
  before_.clear();
  frameCarried_ = jsonAt_ = scan_ = 0;
}

}  // namespace vandrel
