#pragma once
// The cross-promotion banner module (`banners`) as the shell holds it: the world map asks it
// on every entry. The social folder brings the banner store, its requests, the interstitial
// and the free-coins window as a subclass and installs it on the game (Game::setBanners);
// until then the game holds this one, which has no ad and shows nothing.
namespace engine {
class Group;
}

namespace vandrel {

class Banners {
 public:
  virtual ~Banners() = default;
  // Not 0 while an ad waits to be shown at once.
  virtual long long immediateShowBanner() const { return 0; }
  // Shows the interstitial banner (nothing in this one) and counts the ask.
  void showBanner() {
    ++shown_;
    showInterstitial();
  }
  // How often the world map asked for a banner in this run.
  int showCount() const { return shown_; }
  // Opens the free-coins window inside parent (nothing in this one). No screen opens it; the
  // headless harness does.
  virtual void showWindow(engine::Group& /*parent*/) {}

 protected:
  virtual void showInterstitial() {}

 private:
  int shown_ = 0;
};

}  // namespace vandrel
