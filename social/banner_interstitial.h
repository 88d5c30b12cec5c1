#pragma once
// `showBanner`: one ad of the stored ad list as a full-screen overlay above whatever the
// screen shows. The overlay reports its showing and a tap on the ad, whose link it opens.
namespace vandrel::social {

class BannerModule;

// Shows the overlay, or nothing when the list is missing, empty or broken, the chosen ad is
// not for this platform, or its image is not in the caches folder yet (the pending ad then
// stays pending). A shown overlay clears the pending ad.
void showAdOverlay(BannerModule& banners);

}  // namespace vandrel::social
