/*
 * Reads a path's access list and ORs together the effective rights of the Users, Authenticated
 * Users and Everyone groups into the students' rights. If the rights of any one group cannot be
 * computed, the whole answer is unknown. Also checks membership of the Administrators group and
 * builds icacls commands that grant rights to the Users group by its SID.
 */
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include "droits.h"
#include "fichiers.h"

namespace {

// The rights an access list gives a well-known group, or nothing when the
// system cannot say.
std::optional<ACCESS_MASK> droits_du_groupe(PACL liste, WELL_KNOWN_SID_TYPE groupe) {
  BYTE sid[SECURITY_MAX_SID_SIZE];
  DWORD taille = sizeof sid;
  // Builds the group's SID in a local buffer sized for any SID; the trustee points at that buffer,
  // which lives until the rights are read.
  if (!CreateWellKnownSid(groupe, nullptr, sid, &taille)) return std::nullopt;
  TRUSTEE_W qui{};
  BuildTrusteeWithSidW(&qui, sid);
  ACCESS_MASK droits = 0;
  if (GetEffectiveRightsFromAclW(liste, &qui, &droits) != ERROR_SUCCESS) return std::nullopt;
  return droits;
}

// A path quoted for cmd.exe and PowerShell alike.
std::string entre_guillemets(const std::filesystem::path& chemin) {
  return "\"" + texte_du_chemin(chemin) + "\"";
}

}  // namespace

std::optional<DroitsEleves> droits_des_eleves(const std::filesystem::path& chemin) {
  std::error_code erreur;
  const bool dossier = std::filesystem::is_directory(chemin, erreur);
  // An error from is_directory, or a missing path, gives nothing before any security call.
  if (erreur || !std::filesystem::exists(chemin, erreur)) return std::nullopt;
  PACL liste = nullptr;
  PSECURITY_DESCRIPTOR descripteur = nullptr;
  const std::wstring nom = chemin.wstring();
  if (GetNamedSecurityInfoW(nom.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &liste, nullptr, &descripteur) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  ACCESS_MASK droits = 0;
  bool connus = true;
  if (liste == nullptr) {
    droits = GENERIC_ALL | FILE_ALL_ACCESS;  // no list at all: everyone may do anything
  } else {
    // Every student's account is in each of these groups.
    for (const auto groupe : {WinBuiltinUsersSid, WinAuthenticatedUserSid, WinWorldSid}) {
      const auto d = droits_du_groupe(liste, groupe);
      if (!d) connus = false;
      droits |= d.value_or(0);
    }
  }
  // liste points inside descripteur, so it is read before this free; the free also runs before the
  // unknown-rights return below.
  LocalFree(descripteur);
  if (!connus) return std::nullopt;
  DroitsEleves d;
  // Each right counts when granted through its specific bit, its generic bit or GENERIC_ALL.
  d.lire = (droits & (FILE_READ_DATA | GENERIC_READ | GENERIC_ALL)) != 0;
  if (dossier) {
    d.traverser = (droits & (FILE_TRAVERSE | GENERIC_EXECUTE | GENERIC_ALL)) != 0;
    d.ecrire = (droits & (FILE_ADD_FILE | GENERIC_WRITE | GENERIC_ALL)) != 0;
  } else {
    d.traverser = d.lire;
  }
  d.groupe = "Utilisateurs";
  // The description names the strongest right: writing first, then reading, else none.
  d.description = std::string("Utilisateurs : ") + (d.ecrire ? "lecture et écriture"
                                                    : d.lire ? "lecture"
                                                             : "aucun accès");
  return d;
}

bool compte_administrateur() {
  BYTE sid[SECURITY_MAX_SID_SIZE];
  DWORD taille = sizeof sid;
  if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &taille)) return false;
  BOOL membre = FALSE;
  // True only when the check succeeds and reports membership.
  return CheckTokenMembership(nullptr, sid, &membre) && membre;
}

std::string commande_pour_donner(const std::filesystem::path& chemin, DroitVoulu droit) {
  // *S-1-5-32-545 is the Users group, whatever the language of Windows.
  const std::string icacls = "icacls " + entre_guillemets(chemin) + " /grant *S-1-5-32-545:";
  switch (droit) {
    case DroitVoulu::lire_fichier:
      return icacls + "R";
    case DroitVoulu::lire_dossier:
      // (OI)(CI) makes the grant inherited by files and subfolders; (X) alone gives only
      // traversal, and M gives modify.
      return icacls + "(OI)(CI)RX";
    case DroitVoulu::traverser_dossier:
      return icacls + "(X)";
    case DroitVoulu::ecrire_dossier:
      return icacls + "(OI)(CI)M";
  }
  return {};
}
