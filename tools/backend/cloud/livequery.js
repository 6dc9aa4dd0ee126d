// Who may subscribe to what: a player watches only the challenges and matches he
// is a party of. The server checks each pushed record against the session's read
// access as well, as a REST read does.
'use strict';

const PARTIES = {
  OnlineChallengeVO: ['challengerId', 'challengeeId'],
  OnlineGameVO: ['player1Id', 'player2Id'],
};

function isUser(value, id) {
  if (value === id) return true;
  return value !== null && typeof value === 'object' && Object.keys(value).length === 1 && value.$eq === id;
}

// Every alternative of the query names the player in one of the party fields.
function onlyOwn(where, fields, id) {
  if (where === null || typeof where !== 'object') return false;
  const keys = Object.keys(where);
  const alternatives = keys.length === 1 && Array.isArray(where.$or) ? where.$or : [where];
  return alternatives.length > 0 && alternatives.every((alternative) =>
    alternative !== null && typeof alternative === 'object' && !Array.isArray(alternative) &&
    fields.some((field) => isUser(alternative[field], id)));
}

function refuse(message) {
  return new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, message);
}

for (const className of Object.keys(PARTIES)) {
  Parse.Cloud.beforeSubscribe(className, (request) => {
    if (!request.user) throw refuse('sign in first');
    const where = request.query.toJSON().where;
    if (!onlyOwn(where, PARTIES[className], request.user.id)) {
      throw refuse('a player watches only his own challenges and matches');
    }
    // a push only wakes the client, which loads the record itself: ids and owners suffice
    request.query.select('ownerId');
  });
}

module.exports = { onlyOwn };
