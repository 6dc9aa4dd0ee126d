// Server-side rules: the server's clock, and who may write what. A record's ACL
// is never the client's to choose: it follows from ownerId and publicAccess.
'use strict';

const schema = require('../schema');

require('./livequery');

const HASH = /^[0-9a-f]{64}$/;
const ACCESS = ['r', 'rw'];

function refuse(message) {
  return new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, message);
}

Parse.Cloud.define('serverTime', () => ({ time: Date.now() + global.tessilonClockOffsetMs() }));

async function userExists(id) {
  if (typeof id !== 'string' || id.length === 0 || id.length > 64) return false;
  try {
    await new Parse.Query(Parse.User).get(id, { useMasterKey: true });
    return true;
  } catch (error) {
    if (error && error.code === Parse.Error.OBJECT_NOT_FOUND) return false;
    throw error;
  }
}

function recordAcl(ownerId, access) {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setPublicWriteAccess(access === 'rw');
  acl.setReadAccess(ownerId, true);
  acl.setWriteAccess(ownerId, true);
  return acl;
}

const CHALLENGE = 'OnlineChallengeVO';
const GAME = 'OnlineGameVO';

function hasText(record, field) {
  const value = record.get(field);
  return typeof value === 'string' && value.length > 0;
}

// A challenge is the challenger's; the challenged player may decline (delete) it.
// An open random challenge has nobody to decline it: whoever takes it up deletes it
// once the match exists, which beforeDelete checks.
function challengeAcl(record) {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setWriteAccess(record.get('ownerId'), true);
  if (hasText(record, 'challengeeId')) {
    acl.setWriteAccess(record.get('challengeeId'), true);
  } else {
    acl.setPublicWriteAccess(true);
  }
  return acl;
}

async function checkChallenge(record, before, user) {
  if (before && before.get('ownerId') !== user.id) throw refuse('only the challenger may change a challenge');
  if (record.get('challengerId') !== record.get('ownerId')) throw refuse('the challenger is the owner');
  if (hasText(record, 'challengeeId')) {
    if (record.get('challengeeId') === record.get('challengerId')) throw refuse('nobody challenges himself');
    if (!before || record.dirty('challengeeId')) {
      if (!(await userExists(record.get('challengeeId')))) throw refuse('the challenged player is no player');
    }
  }
}

// A match is between its two players: they are fixed once it exists, and only one of
// them may own it.
function checkGame(record, before) {
  for (const field of ['player1Id', 'player2Id']) {
    if (!hasText(record, field)) throw refuse(`${field} is a player id`);
    if (before && record.dirty(field) && before.get(field) !== record.get(field)) {
      throw refuse('the players of a match are fixed');
    }
  }
  const owner = record.get('ownerId');
  if (owner !== record.get('player1Id') && owner !== record.get('player2Id')) {
    throw refuse('a match belongs to one of its players');
  }
}

async function hasMatchAgainst(challengerId, userId) {
  const query = new Parse.Query(GAME);
  query.equalTo('player1Id', challengerId);
  query.equalTo('player2Id', userId);
  return (await query.first({ useMasterKey: true })) !== undefined;
}

for (const className of schema.ownedClasses) {
  Parse.Cloud.beforeSave(className, async (request) => {
    const record = request.object;
    const before = request.original;
    const user = request.user;
    if (!request.master) {
      if (!user) throw refuse('sign in first');
      if (!before) {
        if (!record.has('ownerId')) record.set('ownerId', user.id);
        if (record.get('ownerId') !== user.id) throw refuse('a new record belongs to the player who makes it');
      } else {
        const owner = before.get('ownerId');
        const shared = before.get('publicAccess') === 'rw';
        if (owner !== user.id && !shared) throw refuse('only the owner may change this record');
        if (owner !== user.id && record.dirty('publicAccess')) throw refuse('only the owner may share this record');
      }
    }
    if (!record.has('publicAccess')) record.set('publicAccess', 'r');
    const access = record.get('publicAccess');
    if (!ACCESS.includes(access)) throw refuse('publicAccess is "r" or "rw"');
    const owner = record.get('ownerId');
    if (!request.master) {
      if (className === CHALLENGE) await checkChallenge(record, before, user);
      if (className === GAME) checkGame(record, before);
    }
    if (!before || record.dirty('ownerId')) {
      if (!(await userExists(owner))) throw refuse('the new owner is no player');
    }
    // In the same save as the new owner: the old owner loses write access now.
    record.setACL(className === CHALLENGE ? challengeAcl(record) : recordAcl(owner, access));
  });

  Parse.Cloud.beforeDelete(className, async (request) => {
    if (request.master) return;
    const record = request.object;
    const user = request.user;
    if (!user) throw refuse('sign in first');
    if (record.get('ownerId') === user.id) return;
    if (className === CHALLENGE) {
      if (hasText(record, 'challengeeId')) {
        if (record.get('challengeeId') === user.id) return;
      } else if (await hasMatchAgainst(record.get('challengerId'), user.id)) {
        return;
      }
      throw refuse('only the challenger and the challenged player may delete a challenge');
    }
    if (record.get('publicAccess') !== 'rw') {
      throw refuse('only the owner may delete this record');
    }
  });
}

Parse.Cloud.beforeSave(Parse.User, async (request) => {
  if (request.master) return;
  const player = request.object;
  if (!request.original) {
    // Only a hash of the login key is kept as the user name.
    if (!HASH.test(player.get('username') || '')) throw refuse('the user name is a key hash');
    if (player.getACL()) throw refuse('a player record is readable by all and writable by its player');
    for (const field of ['email', 'authData']) {
      if (player.has(field)) throw refuse(`${field} is not used`);
    }
    return;
  }
  if (player.dirty('username') || player.dirty('email') || player.dirty('authData') || player.dirty('password')) {
    throw refuse('the account fields are fixed');
  }
  if (player.dirty('name')) {
    const name = player.get('name');
    if (typeof name !== 'string' || name.length > 64 || name !== name.toLowerCase()) {
      throw refuse('a nickname is lower-case text of at most 64 characters');
    }
    // the unique index decides between two players who choose one name at once
    await global.tessilonNameIndex;
  }
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setReadAccess(player.id, true);
  acl.setWriteAccess(player.id, true);
  player.setACL(acl);
});
