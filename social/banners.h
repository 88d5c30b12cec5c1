#pragma once
// The cross-promotion banner module as the world map reaches it. Until the banner store and
// its requests exist it holds no ad and shows nothing.
namespace vandrel {

class Banners {
 public:
  // Not 0 while an ad waits to be shown at once.
  int immediateShowBanner() const { return 0; }
  // Shows the interstitial banner; nothing to show yet.
  void showBanner() { ++shown_; }
  // How often the world map asked for a banner in this run.
  int showCount() const { return shown_; }

 private:
  int shown_ = 0;
};

}  // namespace vandrel
