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
      // The user name is a hash of the login key; it is nobody else's business.
      protectedFields: { '*': ['username', 'email', 'authData', 'emailVerified'] },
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
    },
    indexes: {
      player1Id_1: { player1Id: 1 },
      player2Id_1: { player2Id: 1 },
    },
    classLevelPermissions: recordPermissions,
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
    _User: { '*': ['username', 'email', 'authData', 'emailVerified'] },
  },
  // Kinds whose writes cloud/main.js checks and whose ACL it derives.
  ownedClasses: ['OnlineChallengeVO', 'OnlineGameVO'],
};
