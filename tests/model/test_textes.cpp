/*
 * Checks the text helpers that the report relies on. They trim with three different blank tests,
 * pad text to a width counted in screen columns rather than bytes, wrap text in quotation marks,
 * and map one Windows-1252 letter to its unaccented form. Each table row traces one input through
 * one helper. A failing row streams its input, so the message names it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/texte_1252.h"
#include "platform/textes.h"

namespace {

// Each row pairs a text with the blank test that trims it. The same text under two tests shows
// what one predicate strips and another keeps: vertical tab and form feed survive blanc_de_ligne
// but go under blanc_de_reglages, and CR LF and byte 1 go only under blanc_ou_controle.
TEST(Textes, sans_blancs_selon_ce_qui_est_lu) {
  const struct {
    std::string_view texte;
    bool (*blanc)(char);
    std::string_view attendu;
  } cas[] = {
      {" \tclasse_reseau1 \t", blanc_de_ligne, "classe_reseau1"},
      {"\v Dupont \f", blanc_de_ligne, "\v Dupont \f"},  // a results file keeps them
      {"\v Dupont \f", blanc_de_reglages, "Dupont"},
      {"\r\n1 4 P\x01", blanc_de_reglages, "\r\n1 4 P\x01"},
      {"\r\n1 4 P\x01", blanc_ou_controle, "1 4 P"},
      {"  a b  ", blanc_ou_controle, "a b"},  // blanks inside stay
      {" \t ", blanc_de_ligne, ""},
      {"", blanc_de_reglages, ""},
      {"\xA0"
       "x\xA0",
       blanc_ou_controle,
       "\xA0"
       "x\xA0"},  // no-break space: a letter here
  };
  for (const auto& c : cas) EXPECT_EQ(sans_blancs(c.texte, c.blanc), c.attendu) << c.texte;
}

// Padding adds largeur minus the column count and never cuts. "Élève" counts five columns, so
// width 7 adds two spaces. "trop long" at width 4 comes back whole.
TEST(Textes, colonne_compte_les_colonnes_a_l_ecran) {
  const struct {
    std::string_view texte;
    std::size_t largeur;
    std::string_view attendu;
  } cas[] = {
      {"Finis", 7, "Finis  "},
      {"Élève", 7, "Élève  "},  // five characters, seven bytes
      {"Dernière activité", 17, "Dernière activité"},
      {"trop long", 4, "trop long"},
      {"", 3, "   "},
      {"Émoji \xF0\x9F\x99\x82", 9, "Émoji \xF0\x9F\x99\x82 "},      // the emoji takes two
      {"\xE7\x8E\x8B\xE8\x8A\xB3", 5, "\xE7\x8E\x8B\xE8\x8A\xB3 "},  // 王芳: four
      {"Le\xCC\x81"
       "a",
       4,
       "Le\xCC\x81"
       "a "},                         // the accent written apart takes none
      {"\xFF\xC3", 4, "\xFF\xC3  "},  // stray bytes: one each
  };
  for (const auto& c : cas) EXPECT_EQ(colonne(c.texte, c.largeur), c.attendu) << c.texte;
}

TEST(Textes, entre_guillemets_francais) {
  EXPECT_EQ(entre_guillemets("--aide"), "\xC2\xAB --aide \xC2\xBB");
  EXPECT_EQ(entre_guillemets(""), "\xC2\xAB  \xC2\xBB");
}

TEST(Textes, lettre_sans_accent_de_windows_1252) {
  const struct {
    std::string_view lettre_utf8;
    std::string_view sans_accent;
  } cas[] = {
      {"é", "e"},  {"É", "e"},  {"à", "a"},  {"Ç", "c"},  {"ô", "o"}, {"ü", "u"},
      {"Æ", "ae"}, {"œ", "oe"}, {"Œ", "oe"}, {"ß", "ss"}, {"Š", "s"}, {"ž", "z"},
      {"Ÿ", "y"},  {"ÿ", "y"},  {"ñ", "n"},  {"Ø", "o"},  {"×", ""},  {"÷", ""},
      {"þ", ""},   {"€", ""},   {"e", ""},   {"E", ""},
  };
  // Each letter is first converted to Windows-1252. The ASSERT stops at any letter that does not
  // come out as exactly one byte, so lettre_sans_accent only gets a single code. An empty
  // expectation covers signs, letters with no plain form, and letters already plain.
  for (const auto& c : cas) {
    const std::string code = utf8_vers_cp1252(c.lettre_utf8);
    ASSERT_EQ(code.size(), 1u) << c.lettre_utf8;
    EXPECT_EQ(lettre_sans_accent(static_cast<unsigned char>(code.front())), c.sans_accent)
        << c.lettre_utf8;
  }
}

}  // namespace
