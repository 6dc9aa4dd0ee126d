/*
 * Runs two clients on one shared Store to check the rules of the in-memory server: who may write,
 * in what order queued writes run, what queries and pages return, and what subscribers hear.
 * Answers come through callbacks that run when the asking client polls, so a test makes a call,
 * polls, and then looks at what the callbacks captured. What one client does reaches the other
 * through the store, and news of a change waits for the subscriber's own poll. Tests also read the
 * store directly to see what the server really holds.
 */
#include "platform/backend/MemoryBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/backend/TestRecord.h"

namespace tessilon::platform::backend {
namespace {

/// Two clients of one in-memory server, each logged in with its own key.
class MemoryBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factories come before the logins, because a login builds its player with the first, and
    // loads and queries build their records with the second.
    for (auto* client : {&alice, &bob}) {
      client->setPlayerFactory([] { return std::make_shared<TestPlayer>(); });
      client->registerKind(TestRecord::KIND, [] { return std::make_shared<TestRecord>(); });
    }
    alice.login("key-alice", nullptr, nullptr);
    bob.login("key-bob", nullptr, nullptr);
    // Logins are answered on poll, so both clients poll once before a test relies on
    // currentPlayer.
    alice.poll();
    bob.poll();
  }

  // Makes a local object only. Nothing reaches the store until it is saved, and the first save
  // fills in the owner.
  std::shared_ptr<TestRecord> record(const std::string& name, int score) {
    auto r = std::make_shared<TestRecord>();
    r->name = name;
    r->score = score;
    return r;
  }

  /// Saves and answers the error, or none on success.
  std::optional<BackendError> saveAs(MemoryBackend& client, const EntityPtr& r) {
    // An empty result means success, so ASSERT_FALSE(saveAs(...)) demands that the save worked.
    // The callbacks capture these locals by reference, which is why the answer has to arrive in
    // the one poll below, before the function returns. The expectation after it fails if neither
    // callback ran.
    std::optional<BackendError> failure;
    bool done = false;
    client.save(
        r, [&](const EntityPtr&) { done = true; }, [&](const BackendError& e) { failure = e; });
    client.poll();
    EXPECT_TRUE(done || failure);
    return failure;
  }

  // Declared before the clients, since members are initialised in order and both clients take the
  // store in their constructors.
  std::shared_ptr<MemoryBackend::Store> store = std::make_shared<MemoryBackend::Store>();
  MemoryBackend alice{store}, bob{store};
};

TEST_F(MemoryBackendTest, LoginMakesThePlayerOnceAndLogoutLeavesAGuest) {
  // Taken as a copy, because the logout puts another player object in place of this one.
  const auto aliceId = alice.currentPlayer()->id;
  EXPECT_FALSE(alice.currentPlayer()->isGuest());
  EXPECT_NE(aliceId, bob.currentPlayer()->id);

  alice.logout();
  EXPECT_TRUE(alice.currentPlayer()->isGuest());
  EXPECT_NE(alice.currentPlayer()->id, aliceId);

  PlayerEntityPtr again;
  alice.login(
      "key-alice", [&](const PlayerEntityPtr& p) { again = p; }, nullptr);
  EXPECT_EQ(again, nullptr) << "answered inside the call";
  alice.poll();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->id, aliceId);
  EXPECT_EQ(alice.currentPlayer(), again);
  EXPECT_TRUE(std::dynamic_pointer_cast<TestPlayer>(again)) << "made by the player factory";
  EXPECT_EQ(store->playerByKeyHash.count("key-alice"), 0u) << "only a hash of the key is kept";
}

TEST_F(MemoryBackendTest, ReloadBringsStoredFieldsIntoTheSameObject) {
  auto mine = record("first", 1);
  ASSERT_FALSE(saveAs(alice, mine));
  EXPECT_EQ(mine->ownerId, alice.currentPlayer()->id);
  EXPECT_TRUE(mine->isStored());

  EntityPtr theirs;
  bob.load(
      TestRecord::KIND, mine->id, [&](const EntityPtr& r) { theirs = r; }, nullptr);
  bob.poll();
  ASSERT_TRUE(theirs);
  EXPECT_EQ(static_cast<TestRecord&>(*theirs).name, "first");

  // Bob's object is separate from this one, so the new name can reach it only through the store
  // and the reload.
  mine->name = "second";
  ASSERT_FALSE(saveAs(alice, mine));
  EntityPtr answered;
  bob.reload(
      theirs, [&](const EntityPtr& r) { answered = r; }, nullptr);
  bob.poll();
  // The pointers are compared: a reload fills the object it was given instead of making a new one,
  // so whoever else holds that object sees the new fields too.
  EXPECT_EQ(answered, theirs);
  EXPECT_EQ(static_cast<TestRecord&>(*theirs).name, "second");
  EXPECT_GT(theirs->updatedAt, 0);
}

TEST_F(MemoryBackendTest, MissingRecordsAnswerNotFound) {
  std::optional<BackendError> failure;
  alice.load(TestRecord::KIND, "nosuchid", nullptr, [&](const BackendError& e) { failure = e; });
  alice.poll();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::NOT_FOUND);

  auto gone = record("gone", 0);
  ASSERT_FALSE(saveAs(alice, gone));
  bool removed = false;
  alice.remove(
      gone, [&] { removed = true; }, nullptr);
  alice.poll();
  EXPECT_TRUE(removed);
  // Without this reset the NOT_FOUND of the load above would still be there, and the assertions
  // below would pass even if the second remove gave no answer.
  failure.reset();
  alice.remove(gone, nullptr, [&](const BackendError& e) { failure = e; });
  alice.poll();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::NOT_FOUND);
}

TEST_F(MemoryBackendTest, OnlyTheOwnerWritesUntilItHandsTheRecordOver) {
  auto game = record("match", 0);
  ASSERT_FALSE(saveAs(alice, game));

  EntityPtr copy;
  bob.load(
      TestRecord::KIND, game->id, [&](const EntityPtr& r) { copy = r; }, nullptr);
  bob.poll();
  ASSERT_TRUE(copy);
  auto refused = saveAs(bob, copy);
  ASSERT_TRUE(refused);
  // A record that exists but belongs to someone else gives the same answer as a missing one, so
  // the status does not tell the two apart.
  EXPECT_EQ(refused->status, BackendError::NOT_FOUND);

  // A save is judged by the owner in the store, not by the one in the object. Alice is still the
  // stored owner when she saves this change, so it passes; after it the same save is refused, and
  // Bob's passes even though his copy was loaded before the handover.
  game->ownerId = bob.currentPlayer()->id;  // the handover
  ASSERT_FALSE(saveAs(alice, game));
  EXPECT_TRUE(saveAs(alice, game)) << "the old owner may not write any more";
  EXPECT_FALSE(saveAs(bob, copy));

  auto shared = record("challenge", 0);
  // Read and write access opens the record to other players, deletes included. The record above,
  // left at its default access, was closed to Bob.
  shared->publicAccess = Entity::ACCESS_READ_WRITE;
  ASSERT_FALSE(saveAs(alice, shared));
  bool deleted = false;
  bob.remove(
      shared, [&] { deleted = true; }, nullptr);
  bob.poll();
  EXPECT_TRUE(deleted) << "a shared record may be deleted by the other player";

  auto foreign = record("foreign", 0);
  foreign->ownerId = bob.currentPlayer()->id;
  EXPECT_TRUE(saveAs(alice, foreign)) << "a new record belongs to its maker";
}

TEST_F(MemoryBackendTest, QueuedWritesRunInOrderAndSurviveAFailure) {
  auto a = record("a", 1);
  auto foreign = record("not mine", 2);
  foreign->ownerId = bob.currentPlayer()->id;  // this save is refused
  auto b = record("b", 3);
  alice.queueSave(a);
  alice.queueSave(foreign);
  alice.queueSave(b);
  alice.queueDelete(a);
  // The first write starts as soon as it is queued, but it still counts until it is answered, so
  // all four are counted here.
  EXPECT_EQ(alice.queuedCount(), 4u);
  // One poll drains the whole queue, with each write started once the one before it is answered,
  // refused or not.
  alice.poll();
  EXPECT_EQ(alice.queuedCount(), 0u);
  // Read straight from the store, since queued writes take no callbacks here. Record a would still
  // be present if its delete had run ahead of its save.
  const auto& stored = store->records[TestRecord::KIND];
  EXPECT_FALSE(stored.contains(a->id)) << "saved, then deleted in order";
  EXPECT_FALSE(stored.contains(foreign->id));
  EXPECT_TRUE(stored.contains(b->id)) << "the failure of one does not stop the next";
}

// A save or reload asked for while queued writes still wait goes behind them: the later
// write of a record is the one the server keeps, and a reload finds the waiting change
// stored instead of undoing it in the object.
TEST_F(MemoryBackendTest, AWriteOrReloadAskedWhileQueuedWritesWaitGoesBehindThem) {
  auto r = record("r", 1);
  ASSERT_FALSE(saveAs(alice, r));
  // Looks the score up afresh on each call; at() throws if the record is not in the store.
  auto stored = [&] { return store->records[TestRecord::KIND].at(r->id).fields["score"].get<int>(); };

  // a later save of another copy of the record
  alice.queueSave(record("blocker", 0));  // runs, its answer still out
  r->score = 5;
  alice.queueSave(r);  // waits
  // The copy keeps the id of r, so both saves write the same stored record. If the direct save
  // overtook the queue, the queued one would come last and leave 5 in the store instead of 9.
  auto later = std::make_shared<TestRecord>(*r);
  later->score = 9;
  bool saved = false;
  alice.save(
      later, [&](const EntityPtr&) { saved = true; }, nullptr);
  alice.poll();
  EXPECT_TRUE(saved) << "the later save is answered";
  EXPECT_EQ(stored(), 9) << "the later save is the one kept";

  // a reload of the record while its change waits
  alice.queueSave(record("blocker 2", 0));
  r->score = 7;
  alice.queueSave(r);
  // No record here has the score -1, so it would show that the reload was not answered.
  int seen = -1;
  // The store still holds 9 at this moment. A reload that overtook the waiting save would bring
  // that 9 back into r and lose the 7.
  alice.reload(
      r, [&](const EntityPtr& e) { seen = std::static_pointer_cast<TestRecord>(e)->score; }, nullptr);
  alice.poll();
  EXPECT_EQ(seen, 7) << "the waiting change was stored first";
  EXPECT_EQ(stored(), 7);
  EXPECT_EQ(alice.queuedCount(), 0u);
}

TEST_F(MemoryBackendTest, QueriesFindWhatMeetsTheConstraintWithinTheLimit) {
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(saveAs(alice, record("n" + std::to_string(i), i * 100)));
  std::vector<EntityPtr> found;
  // The scores are 0, 100, 200, 300 and 400, of which 100, 200 and 300 lie between 50 and 350. A
  // limit of 0 means that the caller sets none.
  bob.query(
      TestRecord::KIND, "score > ? AND score < ?", {50, 350}, 0, [&](const auto& r) { found = r; }, nullptr);
  bob.poll();
  EXPECT_EQ(found.size(), 3u);
  // All five scores are above -1, so it is the limit that cuts the result to two.
  bob.query(
      TestRecord::KIND, "score > ?", {-1}, 2, [&](const auto& r) { found = r; }, nullptr);
  bob.poll();
  EXPECT_EQ(found.size(), 2u);

  std::optional<BackendError> failure;
  // A constraint that does not parse is reported through the error callback on the next poll, like
  // a failure of the server.
  bob.query(TestRecord::KIND, "score >> ?", {1}, 0, nullptr, [&](const BackendError& e) { failure = e; });
  bob.poll();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::BAD_REQUEST);
}

// Pages in the order of their fields (later ones break ties), from `skip` on, bounded;
// a count of what meets the constraint.
TEST_F(MemoryBackendTest, PagesComeSortedAndBoundedAndCountsCountWhatMeetsTheConstraint) {
  // Stored in an order unlike the expected one. The constraint "score > 0" drops e, and the rest
  // sort to c, d, b, a: 300 twice, then 200 and 100.
  const std::pair<const char*, int> records[] = {{"d", 300}, {"a", 100}, {"c", 300}, {"b", 200}, {"e", 0}};
  for (const auto& [name, score] : records) ASSERT_FALSE(saveAs(alice, record(name, score)));
  auto names = [&](int skip, int limit) {
    IBackend::Page page;
    // A leading minus sorts a field from high to low.
    page.order = {"-score", "name"};
    page.skip = skip;
    page.limit = limit;
    std::string out;
    bob.queryPage(
        TestRecord::KIND, "score > ?", {0}, page,
        [&](const auto& found) {
          for (const auto& r : found) out += std::static_pointer_cast<TestRecord>(r)->name;
        },
        nullptr);
    bob.poll();
    return out;
  };
  EXPECT_EQ(names(0, 2), "cd") << "the best first, equal scores by name";
  EXPECT_EQ(names(2, 2), "ba");
  EXPECT_EQ(names(4, 2), "") << "past the end";
  std::optional<std::int64_t> count;
  // Above 150 are b with 200 and both c and d with 300.
  bob.count(
      TestRecord::KIND, "score > ?", {150}, [&](std::int64_t n) { count = n; }, nullptr);
  bob.poll();
  EXPECT_EQ(count, 3);

  struct Refused {
    int skip, limit;
    std::vector<std::string> order;
  };
  // A page has to name a limit, so 0 is refused here although query accepts it. An order entry is
  // a field name after an optional minus, which rules out a lone minus and "score;x".
  const Refused refused[] = {{0, 0, {"score"}},   {0, IBackend::MAX_QUERY_LIMIT + 1, {"score"}},
                             {-1, 5, {"score"}},  {IBackend::MAX_QUERY_SKIP + 1, 5, {"score"}},
                             {0, 5, {"score;x"}}, {0, 5, {"-"}}};
  for (const auto& r : refused) {
    IBackend::Page page{r.order, r.skip, r.limit};
    std::optional<BackendError> failure;
    bob.queryPage(TestRecord::KIND, "score > ?", {0}, page, nullptr,
                  [&](const BackendError& e) { failure = e; });
    bob.poll();
    ASSERT_TRUE(failure) << r.skip << " " << r.limit;
    EXPECT_EQ(failure->status, BackendError::BAD_REQUEST);
  }
}

TEST_F(MemoryBackendTest, AnUnreachableServerFailsEveryCallWithNoAnswer) {
  auto r = record("r", 1);
  // The switch sits on the shared store and stands for the server being out of reach, while the
  // client and its login stay as they are.
  store->reachable = false;
  auto failure = saveAs(alice, r);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::NO_ANSWER);
  // The failed save must not mark the record as stored, since the retry below is still its first
  // save.
  EXPECT_FALSE(r->isStored());
  store->reachable = true;
  EXPECT_FALSE(saveAs(alice, r)) << "the next call works once the server is back";
}

TEST_F(MemoryBackendTest, SubscribersHearChangesInAndOutOfTheirQueryWhileLiveAndUntilTheLogout) {
  std::vector<IBackend::Change> heard;
  // A subscription is named by a number other than 0, because 0 reports that the constraint was
  // refused. Subscribing works before the client is live.
  ASSERT_NE(bob.subscribe(TestRecord::KIND, "score > ?", {10},
                          [&](const IBackend::Change& c) { heard.push_back(c); }),
            0u);
  EXPECT_EQ(bob.subscribe(TestRecord::KIND, "score >", {}, nullptr), 0u) << "a constraint that does not read";
  std::vector<bool> states;
  bob.setLiveStateHandler([&](bool live) { states.push_back(live); });

  auto r = record("a", 20);
  ASSERT_FALSE(saveAs(alice, r));
  bob.poll();
  EXPECT_TRUE(heard.empty()) << "not live: missed";

  bob.setLive(true);
  bob.poll();
  // Going live is reported once, and by the poll rather than inside setLive.
  EXPECT_EQ(states, std::vector<bool>{true});
  // told says whether the step is reported at all, gone whether that report says the record left
  // the query.
  struct Step {
    const char* what;
    int score;
    bool told;
    bool gone;
  };
  // The steps build on each other, since what is told depends on the score before and after,
  // measured against 10. From 20 to 30 the record stays in, from 30 to 5 it leaves, from 5 to 6 it
  // is outside both times and nothing is told, and from 6 to 11 it enters again.
  const Step steps[] = {{"changed, still in", 30, true, false},
                        {"left the query", 5, true, true},
                        {"outside, changed", 6, false, false},
                        {"back in", 11, true, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    heard.clear();
    r->score = step.score;
    ASSERT_FALSE(saveAs(alice, r));
    EXPECT_TRUE(heard.empty()) << "answered on the subscriber's poll";
    bob.poll();
    ASSERT_EQ(heard.size(), step.told ? 1u : 0u);
    if (!step.told) continue;
    EXPECT_EQ(heard[0].id, r->id);
    EXPECT_EQ(heard[0].gone, step.gone);
    // A change that reports a record as gone carries an empty owner.
    EXPECT_EQ(heard[0].ownerId, step.gone ? "" : alice.currentPlayer()->id);
  }
  heard.clear();
  bool removed = false;
  // The record stands at 11, inside the query, so its deletion is told the same way as leaving the
  // query. Alice polls to finish the delete, then Bob polls to hear of it.
  alice.remove(
      r, [&] { removed = true; }, nullptr);
  alice.poll();
  bob.poll();
  ASSERT_TRUE(removed);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].gone);

  bob.logout();
  heard.clear();
  // A score of 50 meets the constraint, so the silence that follows is not due to the query.
  ASSERT_FALSE(saveAs(alice, record("b", 50)));
  bob.poll();
  EXPECT_TRUE(heard.empty()) << "the logout ended the subscription";
}

// A client that has not logged in is a guest. Its save is refused through the error callback on
// poll, with a status of its own.
TEST(MemoryBackendGuest, AGuestMayNotWrite) {
  MemoryBackend guest;
  guest.registerKind(TestRecord::KIND, [] { return std::make_shared<TestRecord>(); });
  std::optional<BackendError> failure;
  guest.save(std::make_shared<TestRecord>(), nullptr, [&](const BackendError& e) { failure = e; });
  guest.poll();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status, BackendError::NOT_LOGGED_IN);
}

}  // namespace
}  // namespace tessilon::platform::backend
