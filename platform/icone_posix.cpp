/*
 * Always answers no, so each window is given the icon.
 */
#include "icone.h"

bool icone_donnee_par_le_systeme() {
  return false;
}
