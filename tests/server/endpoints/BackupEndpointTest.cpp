/*
 * Exercises the backup and restore endpoints through the service, together with the restore codes
 * and secret hashes they depend on. A backup posts a player id, a secret and a store, and its
 * reply body is a code; posting that code to the restore endpoint gives back the stored text, or
 * the body "null" when the code leads nowhere. The tests of codes and hashes run without a
 * service. The fixture-based ones share its storage, database and clock, so a later step in a test
 * often depends on the backups and attempts made before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "Form.h"
#include "RestoreCode.h"
#include "SecretHash.h"
#include "ServiceFixture.h"
#include "endpoints/RestoreEndpoint.h"

using server::RestoreCode;

namespace {

const std::string kSecretA = "a1bffb08c0beebc8e35418727932fc267e3d62d26239496ddbe7a2b8670d8ac0";
const std::string kSecretB = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";

// The coin number is the only part that varies, so equal numbers give equal bytes. A restored body
// can be compared with Store(n) directly, and the number tells which backup came back.
std::string Store(int coins) {
    return R"({"checksum":"x","entries":{"Q29pbg==":")" + std::to_string(coins) +
           R"("},"format":"pendori-save","version":1})";
}

class BackupEndpointTest : public ServiceFixture {
protected:
    // The code field is left out when empty rather than sent blank, so an ordinary backup and a
    // takeover with a code are two different requests.
    server::ServiceReply Backup(const std::string& id, const std::string& secret, const std::string& store,
                                const std::string& code = "") {
        Fields fields{{"id", id}, {"secret", secret}, {"store", store}};
        if (!code.empty()) fields.push_back({"code", code});
        return Call("POST", "/pendori/Backup.php", server::Form::Encode(fields));
    }
    // The address is the one the request seems to come from, which the per-address limit counts.
    // Calls that leave it out spend their attempts on the same 127.0.0.1.
    server::ServiceReply Restore(const std::string& code, const std::string& address = "127.0.0.1") {
        return Call("POST", "/pendori/Restore.php", server::Form::Encode({{"code", code}}), address);
    }
};

// Every code a backup answers is written ABCD-EFGH-K in the alphabet and reads back; a code with one wrong
// character or two neighbours swapped never does.
TEST(RestoreCodeTest, TheCheckCharacterCatchesEveryTypoAndSwap) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string written = RestoreCode::Generate();
        ASSERT_EQ(written.size(), 11u) << written;
        EXPECT_EQ(written[4], '-');
        EXPECT_EQ(written[9], '-');
        // Normalising drops the two dashes, so the 11 written characters become 9: eight and the
        // check character at index 8.
        auto code = RestoreCode::Normalize(written);
        ASSERT_TRUE(code) << written;
        EXPECT_EQ(RestoreCode::Written(*code), written);
        seen.insert(*code);
        // The last index is the check character itself, so a typo there is covered as well as one
        // in the eight before it.
        for (size_t at = 0; at < code->size(); ++at) {
            for (char c : RestoreCode::Alphabet) {
                // Putting the same character back is no typo and would be accepted.
                if (c == (*code)[at]) continue;
                std::string typo = *code;
                typo[at] = c;
                EXPECT_FALSE(RestoreCode::Normalize(typo)) << *code << " -> " << typo;
            }
            // Swapping two equal neighbours gives the same valid code again, so only unequal pairs
            // are tried.
            if (at + 1 < code->size() && (*code)[at] != (*code)[at + 1]) {
                std::string swapped = *code;
                std::swap(swapped[at], swapped[at + 1]);
                EXPECT_FALSE(RestoreCode::Normalize(swapped)) << *code << " -> " << swapped;
            }
        }
    }
    // A set keeps equal codes once, so 200 entries mean that no code came up twice.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(RestoreCodeTest, TypedFormsAndRefusedTexts) {
    std::string code = "ABCDEFGH";
    code += RestoreCode::CheckCharacter(code);
    // Accepted forms must all normalise to the same nine characters. In the third case, | 0x20
    // sets the bit that parts ASCII lower case from upper: 'K' (0x4B) becomes 'k' (0x6B), while a
    // digit such as '7' (0x37) has it already and stays as it is.
    struct Case {
        std::string typed;
        bool accepted;
    } cases[] = {
        {code, true},
        {RestoreCode::Written(code), true},
        {" abcd efgh " + std::string(1, static_cast<char>(code.back() | 0x20)), true},
        {code.substr(0, 8), false},           // the check character left out
        {code + "2", false},                  // one character too many
        {"0BCDEFGH" + code.substr(8), false}, // a character outside the alphabet
        {"", false},
        {"ABCD_EFGH_" + code.substr(8), false},
    };
    for (const Case& c : cases) {
        auto got = RestoreCode::Normalize(c.typed);
        EXPECT_EQ(got.has_value(), c.accepted) << "\"" << c.typed << "\"";
        if (got) {
            EXPECT_EQ(*got, code);
        }
    }
}

TEST(SecretHashTest, SaltedSlowAndChecked) {
    // The second argument is the iteration count. It is written into the hash text after the
    // scheme name, as the prefix check below shows.
    std::string first = server::SecretHash::Make(kSecretA, 1000);
    std::string second = server::SecretHash::Make(kSecretA, 1000);
    EXPECT_NE(first, second); // a salt of its own each time
    EXPECT_EQ(first.find(kSecretA), std::string::npos);
    EXPECT_EQ(first.rfind("pbkdf2-sha256$1000$", 0), 0u) << first;
    EXPECT_TRUE(server::SecretHash::Matches(kSecretA, first));
    EXPECT_FALSE(server::SecretHash::Matches(kSecretB, first));
    std::string tampered = first;
    // '0' becomes '1' and everything else becomes '0', so the last character changes whatever it
    // was and the length stays the same.
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    EXPECT_FALSE(server::SecretHash::Matches(kSecretA, tampered));
    // Neither an empty text nor the plain secret counts as a hash, so a stored value in the wrong
    // form matches nothing, not even the secret it equals.
    EXPECT_FALSE(server::SecretHash::Matches(kSecretA, ""));
    EXPECT_FALSE(server::SecretHash::Matches(kSecretA, kSecretA));
}

// Follows one player's backup from creation through replacement and refusal to a takeover. The
// order matters: each step uses the code and the secret left in force by the one before.
TEST_F(BackupEndpointTest, ABackupIsFetchedByItsCodeAndAReplacedOneIsNot) {
    auto first = Backup(kIdA, kSecretA, Store(100));
    ASSERT_EQ(first.status, 200) << first.body;
    ASSERT_TRUE(RestoreCode::Normalize(first.body)) << first.body;
    auto fetched = Restore(first.body);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, Store(100));
    // Typed as a player might: lower case, no dashes.
    std::string typed = first.body;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a plain char may be negative.
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Restore(typed).body, Store(100));

    auto second = Backup(kIdA, kSecretA, Store(250));
    ASSERT_EQ(second.status, 200) << second.body;
    EXPECT_NE(second.body, first.body);
    EXPECT_EQ(Restore(second.body).body, Store(250));
    EXPECT_EQ(Restore(first.body).body, "null"); // only the latest backup is kept

    // Another device that knows the player id but not the secret cannot replace it.
    auto stranger = Backup(kIdA, kSecretB, Store(9999));
    EXPECT_EQ(stranger.status, 403);
    // The code of a replaced backup gives no right to take over. Both refusals also leave the
    // stored backup as it was, which the restore of Store(250) shows.
    auto wrongCode = Backup(kIdA, kSecretB, Store(9999), first.body);
    EXPECT_EQ(wrongCode.status, 403);
    EXPECT_EQ(Restore(second.body).body, Store(250));
    // The installation that restored from the current code may, with a secret of its own.
    auto takenOver = Backup(kIdA, kSecretB, Store(300), second.body);
    ASSERT_EQ(takenOver.status, 200) << takenOver.body;
    EXPECT_EQ(Restore(takenOver.body).body, Store(300));
    EXPECT_EQ(Backup(kIdA, kSecretA, Store(1)).status, 403); // the old secret is no longer the player's
    // No code is sent here: after the takeover the new secret is enough by itself.
    EXPECT_EQ(Backup(kIdA, kSecretB, Store(301)).status, 200);

    // Players are apart: another id gets a backup and code of its own.
    auto other = Backup(kIdB, kSecretA, Store(7));
    // By now kSecretA is refused for the first player, yet it is accepted here, so a secret is
    // judged per player id.
    ASSERT_EQ(other.status, 200);
    EXPECT_EQ(Restore(other.body).body, Store(7));
}

TEST_F(BackupEndpointTest, WrongAndUnknownCodesAnswerAlike) {
    ASSERT_EQ(Backup(kIdA, kSecretA, Store(100)).status, 200);
    // A well-formed code that no backup was given. Its check character is right, so it passes
    // normalisation and has to fail in the lookup.
    std::string unknown = "ABCDEFGH";
    unknown += RestoreCode::CheckCharacter(unknown);
    std::string mistyped = unknown;
    // Index 8 is the check character. It becomes '2', or '3' where it was '2' already, so the
    // eight characters before it stay intact and the code as a whole is invalid.
    mistyped[8] = mistyped[8] == '2' ? '3' : '2';
    // A well-formed code without a backup, a wrong check character, a short word and 200 letters
    // get the same status and body, so the reply does not tell which of them was close.
    for (const std::string& code : {unknown, mistyped, std::string("hello"), std::string(200, 'A')}) {
        auto reply = Restore(code);
        EXPECT_EQ(reply.status, 200) << code;
        EXPECT_EQ(reply.body, "null") << code;
    }
    // A form without a code field is a bad request, unlike a code that finds nothing.
    EXPECT_EQ(Call("POST", "/pendori/Restore.php", "").status, 400);
}

TEST_F(BackupEndpointTest, RefusedBackups) {
    // The last case pads the store with 64 * 1024 = 65536 characters, so together with its JSON
    // wrapping it passes the size bound and gets 413. The others are refused for their content
    // with 400.
    struct Case {
        const char* why;
        std::string id, secret, store;
        int status;
    } cases[] = {
        {"not a player id", "someone", kSecretA, Store(1), 400},
        {"a short secret", kIdA, "short", Store(1), 400},
        {"a secret with a space", kIdA, std::string(40, 'a') + " ", Store(1), 400},
        {"not JSON", kIdA, kSecretA, "coins=100", 400},
        {"JSON of another kind", kIdA, kSecretA, R"({"format":"other"})", 400},
        {"over the size bound", kIdA, kSecretA,
         R"({"format":"pendori-save","pad":")" + std::string(64 * 1024, 'x') + "\"}", 413},
    };
    for (const Case& c : cases) EXPECT_EQ(Backup(c.id, c.secret, c.store).status, c.status) << c.why;
    EXPECT_FALSE(storage_->FindBackupOfPlayer(kIdA)) << "a refused backup was kept";
    // A real store of a few tens of kilobytes goes through, over HTTP too.
    std::string big = R"({"format":"pendori-save","pad":")" + std::string(40 * 1024, '+') + "\"}";
    // Form encoding turns each '+' into %2B, so the 40960 padding characters take 122880 bytes in
    // the request. The limit on the body therefore has to be well above the bound on the store
    // itself.
    auto reply =
        Http().Post("/pendori/Backup.php", server::Form::Encode({{"id", kIdA}, {"secret", kSecretA}, {"store", big}}),
                    "application/x-www-form-urlencoded; charset=utf-8");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200) << reply->body;
    // Past the front end's own limit the body is refused whole, never served cut short.
    for (size_t bytes : {size_t{300'000}, size_t{3'000'000}}) {
        // A body of plain letters is no valid backup form either, but the answer is 413 and not
        // 400, so the size is judged before the content.
        auto over = Http().Post("/pendori/Backup.php", std::string(bytes, 'a'), "application/x-www-form-urlencoded");
        ASSERT_TRUE(over);
        EXPECT_EQ(over->status, 413) << bytes;
    }
    // Other endpoints keep their small limit.
    EXPECT_EQ(Call("POST", "/pendori/SetUser2.php", std::string(9000, 'a')).status, 413);
}

TEST_F(BackupEndpointTest, ABurstOfGuessesIsLimitedPerCodeAndPerAddress) {
    auto backup = Backup(kIdA, kSecretA, Store(100));
    ASSERT_EQ(backup.status, 200);
    // One code tried from many addresses: limited per code.
    for (int i = 0; i < server::RestoreEndpoint::AttemptsPerCode; ++i) {
        // Each attempt comes from a new address, so no address gets past one attempt and only the
        // count for the code can run out. Successful restores count as attempts too.
        EXPECT_EQ(Restore(backup.body, "10.0.0." + std::to_string(i)).status, 200);
    }
    auto limited = Restore(backup.body, "10.0.1.1");
    EXPECT_EQ(limited.status, 429);
    EXPECT_NE(limited.body, Store(100));
    ASSERT_FALSE(limited.headers.empty());
    EXPECT_EQ(limited.headers[0].first, "Retry-After");

    // Many codes guessed from one address: limited per address, the right code included.
    now_ += server::RestoreEndpoint::WindowSeconds;
    for (int i = 0; i < server::RestoreEndpoint::AttemptsPerAddress; ++i) {
        // The sixth character changes with i, so each guess is a different code and the per-code
        // limit stays out of play. The check character makes every guess well formed. The alphabet
        // must have at least AttemptsPerAddress characters for the index to be valid.
        std::string guess = "GXESS" + std::string(1, RestoreCode::Alphabet[static_cast<size_t>(i)]) + "23";
        guess += RestoreCode::CheckCharacter(guess);
        EXPECT_EQ(Restore(guess, "192.0.2.7").body, "null");
    }
    // The right code is refused here and answered for another address in the same window, so it is
    // the address that has run out and not the code.
    EXPECT_EQ(Restore(backup.body, "192.0.2.7").status, 429);
    EXPECT_EQ(Restore(backup.body, "192.0.2.8").body, Store(100)); // another address is not held back

    // The next window starts afresh.
    now_ += server::RestoreEndpoint::WindowSeconds;
    EXPECT_EQ(Restore(backup.body, "192.0.2.7").body, Store(100));
}

TEST_F(BackupEndpointTest, TheDatabaseNeverHoldsTheSecret) {
    ASSERT_EQ(Backup(kIdA, kSecretA, Store(100)).status, 200);
    // The second backup replaces the first, so the search covers both the creating and the
    // replacing write.
    ASSERT_EQ(Backup(kIdA, kSecretA, Store(200)).status, 200);
    auto kept = storage_->FindBackupOfPlayer(kIdA);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->secretHash.rfind("pbkdf2-sha256$100000$", 0), 0u) << kept->secretHash;
    EXPECT_EQ(kept->secretHash.find(kSecretA), std::string::npos);
    EXPECT_EQ(kept->store.find(kSecretA), std::string::npos);
    EXPECT_TRUE(server::SecretHash::Matches(kSecretA, kept->secretHash));
    // Only an SQLite database has files in the test's own directory to search.
    if (!db_.IsPostgres()) {
        storage_.reset(); // every byte on disk, the log included
        for (const char* suffix : {"", "-wal"}) {
            // A log file that does not exist leaves the stream unopened and the text empty, which
            // passes the search for the secret. The main file, the one with the empty suffix, must
            // therefore also contain the player id, or an unread file would pass as well.
            std::ifstream in(db_.Dir() / (std::string("pendori.db") + suffix), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes.find(kSecretA), std::string::npos) << "pendori.db" << suffix;
            if (*suffix == 0) {
                EXPECT_NE(bytes.find(kIdA), std::string::npos); // the scan does see the rows
            }
        }
        // The storage was released above, so the service is started again before the fixture is
        // torn down.
        Start(ServiceSettings());
    }
}

} // namespace
