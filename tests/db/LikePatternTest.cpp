/*
 * Checks db::french::LikePattern, a pattern read once and matched many times, against
 * db::french::like(), which reads the pattern afresh on every call. The first test crosses each
 * pattern with each text and takes like() as the reference. The second pins answers that do not
 * rest on like(), and the third covers an unclosed list and an escape character.
 */
#include "db/engine/LikePattern.h"
#include "db/engine/FrenchText.h"
#include "support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The pattern read once answers as like() does, on every pattern and text of the table; the plain
// patterns (ASCII and "%") take the byte search, the others like() itself.
TEST(LikePatternTest, AnswersAsLikeForEveryPatternAndText) {
    // Plain ASCII forms sit beside accented letters, _, a [A-C] range, a [!a] negated list and [%]
    // as a literal percent, so both paths get used.
    const char* patterns[] = {"%an%",        "%contrat%", "an%",  "%an",     "an",    "AN",      "%",
                              "%%",          "",          "a%n",  "%a%n%a%", "%ik%",  "%IK%",    "Bail%bail",
                              "%bail%bail%", "%été%",     "_an%", "[A-C]%",  "%[!a]", "100[%]%", "%K"};
    const char* texts[] = {"",
                           "an",
                           "AN",
                           "Plan de financement",
                           "Contrat de maintenance",
                           "CONTRAT",
                           "contra",
                           "Bail bail",
                           "Bail",
                           "bailbail",
                           "Été indien",
                           "été",
                           "\xC4\xB0K",    // a capital I with a dot, and K
                           "\xE2\x84\xAA", // Kelvin sign: folds to "k"
                           "Frais d’an",   // a curly apostrophe holds the Kelvin sign's lead byte
                           "ana",
                           "a",
                           "n",
                           "100% sûr",
                           "Banane"};
    for (const char* pattern : patterns) {
        const db::french::LikePattern compiled(pattern, qsizetype(strlen(pattern)));
        ASSERT_TRUE(compiled.isValid()) << pattern;
        for (const char* text : texts) {
            // like() is the reference, and the two must agree on non-matches as well as matches.
            const bool expected =
                db::french::like(pattern, qsizetype(strlen(pattern)), text, qsizetype(strlen(text)));
            EXPECT_EQ(compiled.matches(text, qsizetype(strlen(text))), expected)
                << "'" << text << "' LIKE '" << pattern << "'";
        }
    }
}

TEST(LikePatternTest, SomeAnswersThatTheTableRestsOn) {
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"%an%", "Plan", true},       {"%AN%", "plan", true},       {"%an%", "été", false},
        {"%k", "\xE2\x84\xAA", true}, {"a%n", "an", true},          {"a%n", "a", false},
        {"%a%n%a%", "Banane", true},  {"%a%n%a%", "nan", false},    {"%été%", "ÉTÉ", true},
        {"%ete%", "été", false},      {"Bail%bail", "Bail", false},
    };
    // 'a%n' matches 'an' because % may be empty. 'Bail%bail' needs two separate parts that 'Bail'
    // alone cannot give. Case folds but accents count: %été% finds ÉTÉ, while %ete% misses été.
    for (const auto& c : cases) {
        const db::french::LikePattern compiled(c.pattern, qsizetype(strlen(c.pattern)));
        EXPECT_EQ(compiled.matches(c.text, qsizetype(strlen(c.text))), c.matches)
            << c.text << " / " << c.pattern;
    }
}

TEST(LikePatternTest, AListNeverClosedIsRefused) {
    // The list opened by [ is never closed.
    EXPECT_FALSE(db::french::LikePattern("[abc%", 5).isValid());
    // With ! as the escape, !% is a literal percent and the last % a wildcard, giving "100%" then
    // anything. 1000 therefore fails.
    const db::french::LikePattern escaped("100!%%", 6, U'!');
    EXPECT_TRUE(escaped.matches("100% sûr", qsizetype(strlen("100% sûr"))));
    EXPECT_FALSE(escaped.matches("1000", 4));
    // isSame weighs the escape too: the same text with no escape (0) is another pattern.
    EXPECT_TRUE(escaped.isSame("100!%%", 6, U'!'));
    EXPECT_FALSE(escaped.isSame("100!%%", 6, 0));
}

} // namespace
