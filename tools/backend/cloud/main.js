// Server-side rules: the server's clock, who may write what, and the game's truth.
// A record's ACL is never the client's to choose: it follows from ownerId and
// publicAccess. A match exists only because a challenge was accepted (cloud
// function acceptChallenge); every hand-over is checked against the game's own
// drop rules (rules.js); ratings, counters and booked time-outs are written only
// here, once per match, in one database transaction with the match's result.
'use strict';

const schema = require('../schema');
require('./identity');
const rules = require('./rules');
const names = require('./names');

require('./livequery');

const HASH = /^[0-9a-f]{64}$/;
const PLAIN_ID = /^[A-Za-z0-9]{1,64}$/;
const ACCESS = ['r', 'rw'];
const SOURCES = ['id', 'fb', 'gc', 'gp'];
const MAX_RECORD_BYTES = 16 * 1024;
const MAX_FRIENDS = 200;
const TIME_PER_MOVE_MS = 172800000;
const DEFAULT_RANKING = 1450;

const RUNNING = 0;
const ABORTED = 1;
const TIMEOUT = 2;
const ENDED = 3;
const STATE_ENDED = 3;

// A match keeps the id its client gave it: a new object with an id is made, not looked for.
Parse.allowCustomObjectId = true;

const CHALLENGE = 'OnlineChallengeVO';
const GAME = 'OnlineGameVO';

// The player fields only the server writes, and their values for a new player.
const SERVER_PLAYER_FIELDS = { ranking: DEFAULT_RANKING, gamesPlayed: 0, gamesWon: 0, appliedTimeOuts: [] };
// The match fields a hand-over may not touch.
const FIXED_GAME_FIELDS = ['player1Id', 'player2Id', 'playerQuery', 'gameMode', 'turn', 'result'];

function refuse(message) {
  return new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, message);
}

function notFound(message) {
  return new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, message);
}

const now = () => Date.now() + global.tessilonClockOffsetMs();
const db = () => global.tessilonDatabase;

// A function's refusal goes back to its caller; anything else is the server's own
// fault and is logged by its message alone (never the request: it may hold a key).
function define(name, handler) {
  Parse.Cloud.define(name, async (request) => {
    try {
      return await handler(request);
    } catch (error) {
      if (!(error instanceof Parse.Error)) console.error(`backend: ${name} failed: ${error && error.message}`);
      throw error;
    }
  });
}

define('serverTime', () => ({ time: now() }));

function checkSize(record) {
  const bytes = Buffer.byteLength(JSON.stringify(record.toJSON()), 'utf8');
  if (bytes > MAX_RECORD_BYTES) throw refuse(`a record holds at most ${MAX_RECORD_BYTES} bytes`);
}

function hasText(record, field) {
  const value = record.get(field);
  return typeof value === 'string' && value.length > 0;
}

function isPlainId(value) {
  return typeof value === 'string' && PLAIN_ID.test(value);
}

async function loadUser(id) {
  if (!isPlainId(id)) return undefined;
  try {
    return await new Parse.Query(Parse.User).get(id, { useMasterKey: true });
  } catch (error) {
    if (error && error.code === Parse.Error.OBJECT_NOT_FOUND) return undefined;
    throw error;
  }
}

async function userExists(id) {
  return (await loadUser(id)) !== undefined;
}

function recordAcl(ownerId, access) {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setPublicWriteAccess(access === 'rw');
  acl.setReadAccess(ownerId, true);
  acl.setWriteAccess(ownerId, true);
  return acl;
}

// A challenge is the challenger's; the challenged player may decline (delete) it.
// An open random challenge is the challenger's alone: taking it up is
// acceptChallenge's work, which removes it with the match it makes.
function challengeAcl(record) {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setWriteAccess(record.get('ownerId'), true);
  if (hasText(record, 'challengeeId')) acl.setWriteAccess(record.get('challengeeId'), true);
  return acl;
}

// The names and ratings of a challenge are those stored with its players.
async function checkChallenge(record, before, user) {
  if (before && before.get('ownerId') !== user.id) throw refuse('only the challenger may change a challenge');
  if (record.get('challengerId') !== record.get('ownerId')) throw refuse('the challenger is the owner');
  const mode = record.get('gameMode');
  if (![0, 1, 2].includes(mode)) throw refuse('the rule mode is 0, 1 or 2');
  const challenger = await loadUser(record.get('challengerId'));
  if (!challenger) throw refuse('the challenger is no player');
  record.set('challengerName', challenger.get('name') || '');
  record.set('challengerRanking', challenger.get('ranking'));
  if (hasText(record, 'challengeeId')) {
    if (record.get('challengeeId') === record.get('challengerId')) throw refuse('nobody challenges himself');
    const challengee = await loadUser(record.get('challengeeId'));
    if (!challengee) throw refuse('the challenged player is no player');
    record.set('challengeeName', challengee.get('name') || '');
    record.set('challengeeRanking', challengee.get('ranking'));
  }
  const helper = record.get('queryHelper');
  if (helper !== undefined && (typeof helper !== 'string' || helper.length > 200)) throw refuse('the search key is short text');
}

Parse.Cloud.beforeSave(CHALLENGE, async (request) => {
  const record = request.object;
  const before = request.original;
  const user = request.user;
  if (!request.master) {
    if (!user) throw refuse('sign in first');
    checkSize(record);
    if (!before) {
      if (!record.has('ownerId')) record.set('ownerId', user.id);
      if (record.get('ownerId') !== user.id) throw refuse('a new record belongs to the player who makes it');
    } else if (record.dirty('ownerId') && record.get('ownerId') !== before.get('ownerId')) {
      throw refuse('a challenge stays with its challenger');
    }
    if (!record.has('publicAccess')) record.set('publicAccess', 'r');
    if (!ACCESS.includes(record.get('publicAccess'))) throw refuse('publicAccess is "r" or "rw"');
    await checkChallenge(record, before, user);
  }
  record.setACL(challengeAcl(record));
});

Parse.Cloud.beforeDelete(CHALLENGE, async (request) => {
  if (request.master) return;
  const record = request.object;
  const user = request.user;
  if (!user) throw refuse('sign in first');
  if (record.get('ownerId') === user.id) return;
  if (hasText(record, 'challengeeId') && record.get('challengeeId') === user.id) return;
  throw refuse('only the challenger and the challenged player may delete a challenge');
});

// --- matches

function playersOf(game) {
  return Array.isArray(game.players) ? game.players : [];
}

function isPlayerOf(fields, id) {
  return fields.player1Id === id || fields.player2Id === id;
}

function otherPlayer(fields, id) {
  return fields.player1Id === id ? fields.player2Id : fields.player1Id;
}

function rulesForm(fields) {
  const out = {};
  for (const key of ['players', 'coins', 'board', 'playerIdx', 'gameMode', 'status', 'state']) out[key] = fields[key];
  return out;
}

function timedOut(updatedAt) {
  return new Date(updatedAt).getTime() + TIME_PER_MOVE_MS <= now();
}

// Every write of a match by a client is a hand-over by the player to move.
Parse.Cloud.beforeSave(GAME, async (request) => {
  const record = request.object;
  const before = request.original;
  const user = request.user;
  if (request.master) {
    if (!before) record.setACL(recordAcl(record.get('ownerId'), 'r'));
    return;
  }
  if (!user) throw refuse('sign in first');
  if (!before) throw refuse('a match is made by accepting a challenge');
  checkSize(record);
  const was = before.toJSON();
  if (was.ownerId !== user.id) throw refuse('only the player to move writes a match');
  if (was.status !== RUNNING) throw refuse('the match is over');
  for (const field of FIXED_GAME_FIELDS) {
    if (record.dirty(field) && JSON.stringify(record.get(field)) !== JSON.stringify(before.get(field))) {
      throw refuse(`${field} is the server's`);
    }
  }
  if (record.dirty('publicAccess') && record.get('publicAccess') !== 'r') throw refuse('a match is read by all, written by its owner');
  const next = otherPlayer(was, user.id);
  if (record.get('ownerId') !== next) throw refuse('a hand-over passes the match to the other player');
  const status = record.get('status');
  if (![RUNNING, ABORTED, TIMEOUT, ENDED].includes(status)) throw refuse('no such status');
  const late = timedOut(before.updatedAt);
  if (late && status !== TIMEOUT) throw refuse('the time for this move ran out');
  if (!late && status === TIMEOUT) throw refuse('the time for this move has not run out');
  const incoming = record.toJSON();
  const verdict = await rules.checkHandOver(rulesForm(was), rulesForm({ ...was, ...incoming }));
  if (!verdict.ok) throw refuse(`refused by the rules: ${verdict.reason}`);
  record.set('turn', (Number.isInteger(was.turn) ? was.turn : 0) + 1);
  record.set('publicAccess', 'r');
  record.setACL(recordAcl(next, 'r'));
});

Parse.Cloud.afterSave(GAME, async (request) => {
  if (request.object.get('status') === RUNNING || request.object.get('result')) return;
  try {
    await book(request.object.id);
  } catch (error) {
    // booked at the next bookResult or closeMatch of a player
    console.error(`backend: booking of a match failed: ${error && error.message}`);
  }
});

Parse.Cloud.beforeDelete(GAME, (request) => {
  if (!request.master) throw refuse('a match is closed by closeMatch');
});

// --- booking

function roundHalfUp(value) {
  return Math.floor(value + 0.5);
}

function calculateElo(player, enemy) {
  const rating = Math.trunc(Number(player.r) || 0);
  const enemyRating = Math.trunc(Number(enemy.r) || 0);
  const points = roundHalfUp(Number(player.p) || 0);
  const enemyPoints = roundHalfUp(Number(enemy.p) || 0);
  const score = points > enemyPoints ? 1 : points < enemyPoints ? 0 : 0.5;
  const expected = 1 / (10 ** ((enemyRating - rating) / 400) + 1);
  let factor = 16;
  if (rating < 2100 || enemyRating < 2100) factor = 32;
  else if (rating <= 2400 || enemyRating <= 2400) factor = 24;
  return roundHalfUp(factor * (score - expected));
}

const REWARD_PERCENT = { 0: 16, 1: 10, 2: 20 };
const WIN_BONUS_MULTIPLIER = 1.5;

// Both players' results of a finished match: who won, the rating changes, the
// tessilons of an end by the rules.
function outcome(game) {
  const players = playersOf(game);
  if (players.length !== 2) throw refuse('a match has two players');
  const [a, b] = players.map((p) => ({ ...p }));
  const byRules = game.status === ENDED;
  if (!byRules) {
    // an abort or a time-out: the owner now is the one who did not give up
    a.p = a.id === game.ownerId ? 1 : 0;
    b.p = b.id === game.ownerId ? 1 : 0;
  }
  const result = {};
  // the end screen's winner, whose tessilons get the bonus: a tie goes to the second player
  const rewarded = Number(a.p) > Number(b.p) ? a : b;
  for (const [own, other] of [[a, b], [b, a]]) {
    const won = Number(own.p) > Number(other.p);
    const percent = REWARD_PERCENT[game.gameMode] || 0;
    const bonus = own === rewarded ? WIN_BONUS_MULTIPLIER : 1;
    const reward = byRules ? Math.trunc((Number(own.p) || 0) * (percent / 100) * bonus) : 0;
    result[own.id] = { change: calculateElo(own, other), won, reward };
  }
  return result;
}

const GAME_COLUMNS = '"objectId", "status", "state", "ownerId", "players", "player1Id", "player2Id", "gameMode", "result", "updatedAt"';

// What the booking writes by SQL reaches no live query. A save of the same record
// through the server (the master key passes the hand-over checks) tells both
// players' subscriptions at once; it changes nothing but the record's time, which
// no longer counts once the match is over. A lost push is no loss: clients poll.
async function publish(gameId) {
  try {
    // loaded first: a new object with an id would be made, not saved again
    const record = await new Parse.Query(GAME).get(gameId, { useMasterKey: true });
    record.set('publicAccess', 'r');
    await record.save(null, { useMasterKey: true });
  } catch (error) {
    console.error(`backend: the push of a booked match failed: ${error && error.message}`);
  }
}

// Books the match once, in one transaction: the match row is locked, its result
// written, and both players' ratings and counters changed with it. `claim` first
// ends a running match whose player to move ran out of time (the claimer wins).
// Once committed, a change is pushed to the players.
async function book(gameId, claim) {
  if (!isPlainId(gameId)) throw notFound('no such match');
  let wrote = false;
  const result = await bookInTransaction(gameId, claim, () => { wrote = true; });
  if (wrote) await publish(gameId);
  return result;
}

async function bookInTransaction(gameId, claim, written) {
  return db().tx(async (t) => {
    const game = await t.oneOrNone(`SELECT ${GAME_COLUMNS} FROM "${GAME}" WHERE "objectId" = $1 FOR UPDATE`, [gameId]);
    if (!game) throw notFound('no such match');
    if (claim) {
      if (!isPlayerOf(game, claim)) throw refuse('only a player of the match claims its time-out');
      if (game.status === RUNNING) {
        if (game.ownerId === claim) throw refuse('only the waiting player claims a time-out');
        if (!timedOut(game.updatedAt)) throw refuse('the time for this move has not run out');
        const players = playersOf(game).map((p) => ({ ...p, hpt: false }));
        await t.none(`UPDATE "${GAME}" SET "status" = $2, "state" = $3, "ownerId" = $4, "players" = $5::jsonb,
                      "_wperm" = ARRAY[$4]::text[], "turn" = COALESCE("turn", 0) + 1, "updatedAt" = now()
                      WHERE "objectId" = $1`, [gameId, TIMEOUT, STATE_ENDED, claim, JSON.stringify(players)]);
        Object.assign(game, { status: TIMEOUT, state: STATE_ENDED, ownerId: claim, players });
        await t.none(`UPDATE "_User" SET "appliedTimeOuts" = COALESCE("appliedTimeOuts", '[]'::jsonb) || $2::jsonb
                      WHERE "objectId" = $1 AND NOT COALESCE("appliedTimeOuts", '[]'::jsonb) @> $2::jsonb`,
                     [claim, JSON.stringify([gameId])]);
      } else if (game.status !== TIMEOUT || game.ownerId !== claim) {
        // a claim answered before (its answer lost) reads the same result again
        throw refuse('the match has not timed out');
      }
    }
    if (game.status === RUNNING) throw refuse('the match is still running');
    if (game.result && game.result.players) return game.result;
    const players = outcome(game);
    for (const [id, mine] of Object.entries(players)) {
      await t.none(`UPDATE "_User" SET "ranking" = COALESCE("ranking", $2) + $3,
                    "gamesPlayed" = COALESCE("gamesPlayed", 0) + 1, "gamesWon" = COALESCE("gamesWon", 0) + $4,
                    "updatedAt" = now() WHERE "objectId" = $1`, [id, DEFAULT_RANKING, mine.change, mine.won ? 1 : 0]);
    }
    const result = { players, status: game.status, bookedAt: new Date(now()).toISOString() };
    await t.none(`UPDATE "${GAME}" SET "result" = $2::jsonb WHERE "objectId" = $1`, [gameId, JSON.stringify(result)]);
    written();
    return result;
  });
}

// The caller's booked result and record, as its client shows them.
async function answerFor(userId, result) {
  const player = await loadUser(userId);
  const mine = (result.players || {})[userId] || { change: 0, won: false, reward: 0 };
  const otherId = Object.keys(result.players || {}).find((id) => id !== userId);
  return {
    change: mine.change,
    won: mine.won,
    reward: mine.reward,
    otherChange: otherId ? result.players[otherId].change : 0,
    ranking: player ? player.get('ranking') : DEFAULT_RANKING,
    gamesPlayed: player ? player.get('gamesPlayed') : 0,
    gamesWon: player ? player.get('gamesWon') : 0,
    appliedTimeOuts: player ? player.get('appliedTimeOuts') || [] : [],
  };
}

async function gameFields(gameId) {
  if (!isPlainId(gameId)) throw notFound('no such match');
  const game = await db().oneOrNone(`SELECT ${GAME_COLUMNS} FROM "${GAME}" WHERE "objectId" = $1`, [gameId]);
  if (!game) throw notFound('no such match');
  return game;
}

function signedIn(request) {
  if (!request.user) throw refuse('sign in first');
  return request.user.id;
}

// The result of a finished match for one of its players; booked now if it was not yet.
define('bookResult', async (request) => {
  const userId = signedIn(request);
  const game = await gameFields(request.params.gameId);
  if (!isPlayerOf(game, userId)) throw refuse('only a player of the match reads its result');
  return answerFor(userId, await book(game.objectId));
});

// The other player ran out of time: the match ends as their loss, booked at once.
define('claimTimeOut', async (request) => {
  const userId = signedIn(request);
  const gameId = request.params.gameId;
  return answerFor(userId, await book(typeof gameId === 'string' ? gameId : '', userId));
});

// The player who has the finished match closes it once its result is booked.
define('closeMatch', async (request) => {
  const userId = signedIn(request);
  const game = await gameFields(request.params.gameId);
  if (game.ownerId !== userId) throw refuse('only the owner closes a match');
  const result = await book(game.objectId);
  await db().tx(async (t) => {
    await t.none(`DELETE FROM "${GAME}" WHERE "objectId" = $1`, [game.objectId]);
    for (const id of [game.player1Id, game.player2Id]) {
      await t.none(`UPDATE "_User" SET "appliedTimeOuts" = COALESCE("appliedTimeOuts", '[]'::jsonb) - $2::text
                    WHERE "objectId" = $1`, [id, game.objectId]);
    }
  });
  return answerFor(userId, result);
});

// Accepting a challenge (or taking up an open one) makes the match: the challenge
// is claimed first, so only one player makes a match of it; the starting match the
// client dealt is checked against the rules and carries the stored names and ratings.
define('acceptChallenge', async (request) => {
  const userId = signedIn(request);
  const { challengeId, game } = request.params;
  if (!isPlainId(challengeId) || !game || typeof game !== 'object') throw refuse('a challenge id and a match');
  if (Buffer.byteLength(JSON.stringify(game), 'utf8') > MAX_RECORD_BYTES) throw refuse('a record holds at most 16384 bytes');
  const challenge = await db().oneOrNone(`SELECT * FROM "${CHALLENGE}" WHERE "objectId" = $1`, [challengeId]);
  if (!challenge) throw notFound('the challenge is not available anymore');
  const open = !challenge.challengeeId;
  if (open ? challenge.challengerId === userId : challenge.challengeeId !== userId) {
    throw refuse('only the challenged player accepts a challenge');
  }
  const challenger = await loadUser(challenge.challengerId);
  const me = await loadUser(userId);
  if (!challenger || !me) throw notFound('the challenger is gone');
  const players = Array.isArray(game.players) ? game.players.map((p) => ({ ...p })) : [];
  if (players.length !== 2 || players[0].id !== challenger.id || players[1].id !== userId) {
    throw refuse('the challenger plays first, the challenged player second');
  }
  players[0].n = challenger.get('name') || '';
  players[0].r = challenger.get('ranking');
  players[1].n = me.get('name') || '';
  players[1].r = me.get('ranking');
  const fields = {
    status: RUNNING,
    gameMode: challenge.gameMode,
    state: game.state,
    playerQuery: `${challenger.id}-${userId}`,
    player1Id: challenger.id,
    player2Id: userId,
    playerIdx: game.playerIdx,
    players,
    coins: game.coins,
    board: game.board,
  };
  if (game.gameMode !== challenge.gameMode) throw refuse('the match is of the challenge\'s mode');
  const verdict = await rules.checkStart(rulesForm(fields));
  if (!verdict.ok) throw refuse(`refused by the rules: ${verdict.reason}`);
  // the claim: whoever deletes the challenge makes the match
  const claimed = await db().result(`DELETE FROM "${CHALLENGE}" WHERE "objectId" = $1`, [challengeId]);
  if (claimed.rowCount !== 1) throw notFound('the challenge is not available anymore');
  const record = new Parse.Object(GAME);
  if (isPlainId(game.objectId) && game.objectId.length <= 32) record.id = game.objectId;
  record.set({ ...fields, ownerId: userId, publicAccess: 'r', turn: 0 });
  try {
    await record.save(null, { useMasterKey: true });
  } catch (error) {
    // give the challenge back, so that accepting it can be tried again
    const back = new Parse.Object(CHALLENGE);
    back.id = challengeId;
    const { objectId, _rperm, _wperm, createdAt, updatedAt, ...rest } = challenge;
    back.set(rest);
    await back.save(null, { useMasterKey: true }).catch(() => {});
    throw error;
  }
  return record.toJSON();
});

// Search by the whole address: who has it, never the address itself.
define('findPlayer', async (request) => {
  signedIn(request);
  const address = request.params.address;
  if (typeof address !== 'string' || address.length === 0 || address.length > 254) return { results: [] };
  const query = new Parse.Query(Parse.User);
  query.equalTo('searchName', address.toLowerCase());
  query.limit(10);
  const found = await query.find({ useMasterKey: true });
  // the ids only: the client reads their public records as any other player's
  return { ids: found.map((player) => player.id) };
});

// --- players

function checkPlayerFields(player) {
  const realName = player.get('realName');
  if (realName !== undefined && (typeof realName !== 'string' || [...realName].length > 64 || /[\p{Cc}\p{Cf}]/u.test(realName))) {
    throw refuse('a real name is plain text of at most 64 characters');
  }
  if (typeof realName === 'string' && realName.includes('@')) throw refuse('an address is never shown to other players');
  const searchName = player.get('searchName');
  if (searchName !== undefined && (typeof searchName !== 'string' || searchName.length > 254 || searchName !== searchName.toLowerCase())) {
    throw refuse('the search name is a lower-case address of at most 254 characters');
  }
  const source = player.get('source');
  if (source !== undefined && !SOURCES.includes(source)) throw refuse('no such account source');
  const friends = player.get('friends');
  if (friends !== undefined) {
    if (!Array.isArray(friends) || friends.length > MAX_FRIENDS || !friends.every(isPlainId) || new Set(friends).size !== friends.length) {
      throw refuse(`friends are at most ${MAX_FRIENDS} player ids`);
    }
  }
  const name = player.has('name') ? player.get('name') : '';
  const problem = names.problem(name);
  if (problem) throw refuse(problem);
  player.set('nameKey', name === '' ? '' : names.skeleton(name));
}

async function checkLookAlike(player) {
  const key = player.get('nameKey');
  if (!key) return;
  const query = new Parse.Query(Parse.User);
  query.equalTo('nameKey', key);
  if (player.id) query.notEqualTo('objectId', player.id);
  if (await query.first({ useMasterKey: true })) {
    throw new Parse.Error(Parse.Error.DUPLICATE_VALUE, 'This nickname is already used by someone else.');
  }
  // the unique indexes decide between two players who choose one name at once
  await global.tessilonNameIndex;
}

Parse.Cloud.beforeSave(Parse.User, async (request) => {
  if (request.master) return;
  const player = request.object;
  checkSize(player);
  if (!request.original) {
    // Only a hash of the login key is kept as the user name.
    if (!HASH.test(player.get('username') || '')) throw refuse('the user name is a key hash');
    if (player.getACL()) throw refuse('a player record is readable by all and writable by its player');
    for (const field of ['email', 'authData']) {
      if (player.has(field)) throw refuse(`${field} is not used`);
    }
    // a new player starts where every player starts, whatever the client sent
    for (const [field, value] of Object.entries(SERVER_PLAYER_FIELDS)) player.set(field, value);
    checkPlayerFields(player);
    await checkLookAlike(player);
    return;
  }
  if (player.dirty('username') || player.dirty('email') || player.dirty('authData') || player.dirty('password')) {
    throw refuse('the account fields are fixed');
  }
  for (const field of [...Object.keys(SERVER_PLAYER_FIELDS), 'nameKey']) {
    if (player.dirty(field) && JSON.stringify(player.get(field)) !== JSON.stringify(request.original.get(field))) {
      throw refuse(`${field} is the server's`);
    }
  }
  const renamed = player.dirty('name') && player.get('name') !== request.original.get('name');
  checkPlayerFields(player);
  if (renamed) await checkLookAlike(player);
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setReadAccess(player.id, true);
  acl.setWriteAccess(player.id, true);
  player.setACL(acl);
});
