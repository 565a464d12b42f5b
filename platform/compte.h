// The name of the account the program runs under, as the system keeps it
// (not as the environment says it): the name a student's results are
// recorded under when no other is given.
#pragma once

#include <string>

// The account's login name in UTF-8; empty when the system cannot tell.
// Linux: the password database's entry of the effective user (getpwuid).
// Windows: GetUserNameW.
std::string nom_du_compte();
