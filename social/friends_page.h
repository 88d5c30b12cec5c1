#pragma once
// What the friends and invite-friends scenes share on screen: their layers, the background
// with the two headings and the buyer's description box, the VK sign-in button, the own-wall
// post button, and the dark layer the friends scene lays over its content for a sign-in.
#include <functional>

#include "engine/display/display.h"

namespace vandrel {
class Game;
}

namespace vandrel::social {

// Bottom to top.
struct FriendsLayers {
  // The content layer: the page (background, headings, box), then the buyer's drawn slots,
  // then the sign-in or own-wall button.
  engine::Group* content = nullptr;
  engine::Group* page = nullptr;
  engine::Group* buyerSlots = nullptr;
  engine::Group* placeholders = nullptr;
  engine::Group* buttons = nullptr;  // the rows' buttons; moved into the list once it exists
  engine::Group* overlay = nullptr;  // the sign-in dim layer and the wall post's blocker
  engine::Group* topBar = nullptr;
  engine::Group* list = nullptr;  // `locationBlockGroup`
  engine::Group* tutorial = nullptr;
};

FriendsLayers makeFriendsLayers(engine::Display& d, engine::Group* root);

// The background "images/lk-bg.jpg", the heading `item_of_the_day` with its calendar icon, the
// dark box with `item_of_the_day_desc`, and the heading `friends` with its icon.
void drawFriendsPage(Game& game, const FriendsLayers& layers);

// "images/vklogin-btn" with `login_via` and `vkontakte`, where the list would stand.
engine::Image* drawSignInButton(Game& game, engine::Group* parent, std::function<void()> onTap);

// "images/vkpost-btn" with `post_on_the_wall` and the reward; grey and inert once paid.
class OwnWallButton {
 public:
  OwnWallButton(Game& game, engine::Group* parent, bool paid, std::function<void()> onTap);
  // After a paid post: grey and inert at once.
  void markPaid();
  bool paid() const { return paid_; }

 private:
  engine::NodeRef<engine::Image> button_;
  bool paid_;
};

// The black layer at alpha 0.5 over the content that the friends scene lays when a sign-in
// starts; it swallows touches and stays while the scene lasts. Laid once.
void laySignInDim(Game& game, engine::Group* overlay);

}  // namespace vandrel::social
