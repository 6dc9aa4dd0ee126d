// Server-side rules: the server's clock, and who may write what. A record's ACL
// is never the client's to choose: it follows from ownerId and publicAccess.
'use strict';

const schema = require('../schema');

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
    if (!before || record.dirty('ownerId')) {
      if (!(await userExists(owner))) throw refuse('the new owner is no player');
    }
    // In the same save as the new owner: the old owner loses write access now.
    record.setACL(recordAcl(owner, access));
  });

  Parse.Cloud.beforeDelete(className, (request) => {
    if (request.master) return;
    const record = request.object;
    if (!request.user) throw refuse('sign in first');
    if (record.get('ownerId') !== request.user.id && record.get('publicAccess') !== 'rw') {
      throw refuse('only the owner may delete this record');
    }
  });
}

Parse.Cloud.beforeSave(Parse.User, (request) => {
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
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setReadAccess(player.id, true);
  acl.setWriteAccess(player.id, true);
  player.setACL(acl);
});
