// The stored record kinds, their fields and who may do what with them. Applied by
// the server itself at every start (with its master key); a client can add no
// class and no field.
'use strict';

const signedIn = { requiresAuthentication: true };
const nobody = {};

// Every player record and game record is read by any signed-in player; what one may
// change is the record's ACL, which cloud/main.js derives from ownerId and publicAccess.
const recordPermissions = {
  find: signedIn,
  count: signedIn,
  get: signedIn,
  create: signedIn,
  update: signedIn,
  delete: signedIn,
  addField: nobody,
  protectedFields: { '*': [] },
};

const text = { type: 'String' };
const number = { type: 'Number' };
const list = { type: 'Array' };

const owned = { ownerId: text, publicAccess: text };

const hiddenPlayerFields = ['username', 'email', 'authData', 'emailVerified', 'searchName', 'nameKey'];

const definitions = [
  {
    className: '_User',
    fields: {
      name: text,
      realName: text,
      searchName: text,
      source: text,
      ranking: number,
      gamesPlayed: number,
      gamesWon: number,
      friends: list,
      appliedTimeOuts: list,
      nameKey: text,
    },
    indexes: {
      name_1: { name: 1 },
      searchName_1: { searchName: 1 },
      // the rankings: pages by rating
      ranking_1: { ranking: 1 },
    },
    classLevelPermissions: {
      ...recordPermissions,
      create: { '*': true },  // signing up is the first login
      // The user name is a hash of the login key and the search name an address:
      // nobody else's business, neither read nor queried.
      protectedFields: { '*': hiddenPlayerFields },
    },
  },
  {
    className: 'OnlineChallengeVO',
    fields: {
      ...owned,
      challengerId: text,
      challengerName: text,
      challengerRanking: number,
      challengeeId: text,
      challengeeName: text,
      challengeeRanking: number,
      gameMode: number,
      queryHelper: text,
    },
    indexes: {
      queryHelper_1: { queryHelper: 1 },
      challengerId_1: { challengerId: 1 },
      challengeeId_1: { challengeeId: 1 },
    },
    classLevelPermissions: recordPermissions,
  },
  {
    className: 'OnlineGameVO',
    fields: {
      ...owned,
      status: number,
      gameMode: number,
      state: number,
      playerQuery: text,
      player1Id: text,
      player2Id: text,
      playerIdx: number,
      players: list,
      coins: list,
      board: list,
      turn: number,
      result: { type: 'Object' },
    },
    indexes: {
      player1Id_1: { player1Id: 1 },
      player2Id_1: { player2Id: 1 },
    },
    // made by acceptChallenge and closed by closeMatch, never by a client directly
    classLevelPermissions: { ...recordPermissions, create: nobody, delete: nobody },
  },
  // Nothing of the game uses these; only the server may touch them.
  ...['_Role', '_Installation'].map((className) => ({
    className,
    classLevelPermissions: {
      find: nobody, count: nobody, get: nobody, create: nobody,
      update: nobody, delete: nobody, addField: nobody, protectedFields: {},
    },
  })),
];

module.exports = {
  migration: {
    definitions,
    lockSchemas: true,
    strict: true,
    deleteExtraFields: false,
    recreateModifiedFields: false,
  },
  protectedFields: {
    _User: { '*': hiddenPlayerFields },
  },
  // The kinds a player subscribes to (live queries): his challenges and matches.
  ownedClasses: ['OnlineChallengeVO', 'OnlineGameVO'],
};
