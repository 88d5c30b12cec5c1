#pragma once
// An install bonus of the free-coins window goes into the coins once per application. The
// coins live in the documents database and the list of applications paid in the banner store,
// and no transaction spans two databases, so the payment keeps this order: the coins and a
// record of the payment, in one action on the documents database; then the application on the
// banner store's list; then the record goes. A kill in between leaves the record, which counts
// as paid until the next load of the module finishes the listing from it: nothing is lost and
// nothing is paid twice.
#include <cstdint>

namespace vandrel::social {

class BannerModule;

// The banner store's list of applications whose bonus this device was paid (JSON numbers).
inline constexpr const char* kPaidKey = "bonus_paid";
// The documents database's record of payments not yet on that list.
inline constexpr const char* kPendingKey = "banner_bonus_pending";

// Whether this application's bonus was paid here, listed or still recorded.
bool bonusPaid(BannerModule& banners, double app);
// Pays the bonus (a whole number the list reader took in its range); false, with nothing
// paid, when the coins could not be written (the console says why).
bool payInstallBonus(BannerModule& banners, double app, int64_t bonus);
// Lists what the record holds and lets the record go; at load, and after every payment.
void finishBonusPayments(BannerModule& banners);

}  // namespace vandrel::social
