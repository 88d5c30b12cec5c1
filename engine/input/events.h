#pragma once
// Input events as the game sees them. Coordinates are content units.
#include <cstdint>
#include <string>

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* phaseName(TouchPhase p);  // "began", "moved", "ended", "cancelled"

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0, y = 0;
  double xStart = 0, yStart = 0;
  int id = 0;
  Node* target = nullptr;  // the node receiving the event
  int64_t time = 0;
};

struct TapEvent {
  double x = 0, y = 0;
  int numTaps = 1;
  Node* target = nullptr;
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
  std::string keyName;  // "back" is the platform's back key
  KeyPhase phase = KeyPhase::Down;
};

enum class SystemEventType { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };
const char* systemEventName(SystemEventType t);  // "applicationStart", ...

struct SystemEvent {
  SystemEventType type = SystemEventType::ApplicationStart;
};

// A node that may take over a touch begun on one of its descendants (a scroll view).
class TouchInterceptor {
 public:
  virtual ~TouchInterceptor() = default;
  virtual bool shouldIntercept(const TouchEvent& e) const = 0;
};

}  // namespace engine
