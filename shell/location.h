#pragma once
// `location`: what the back key does in the main scenes. At the start it is consumed and
// ignored; once the player has seen the credits it leads to the menu, and that holds until
// the program ends.
namespace vandrel {

class Location {
 public:
  // The credits popup opened.
  void creditsSeen() { creditsSeen_ = true; }
  bool backLeadsToMenu() const { return creditsSeen_; }

 private:
  bool creditsSeen_ = false;
};

}  // namespace vandrel
