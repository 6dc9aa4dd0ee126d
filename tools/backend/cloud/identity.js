// Proof of who a logged-in player is, for the web-service stand-in: a token
// signed with the secret the two share. The stand-in binds a backend player to
// an account, and sends messages from it, only with such a token, since player
// ids themselves are public.
//
//   token = hex(UTF-8 JSON {"p": player id, "n": nickname, "e": expiry in Unix ms})
//           "." hex(HMAC-SHA256(secret, "tessilon-identity-v1." + first part))
//
// The secret is the first line of the file TESSILON_IDENTITY_KEY_FILE names
// (readable by its owner only); without it no token is made.
'use strict';

const crypto = require('crypto');
const fs = require('fs');

const CONTEXT = 'tessilon-identity-v1.';
const LIFETIME_MS = 24 * 60 * 60 * 1000;
const MIN_SECRET_CHARS = 16;

// Read at every call, so that a key the stand-in makes later is found.
function identitySecret() {
  const file = process.env.TESSILON_IDENTITY_KEY_FILE || '';
  if (!file) return '';
  try {
    if ((fs.statSync(file).mode & 0o077) !== 0) return '';
    return fs.readFileSync(file, 'utf8').split('\n')[0].trim();
  } catch (error) {
    return '';
  }
}

Parse.Cloud.define('identityToken', (request) => {
  const user = request.user;
  if (!user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'log in first');
  const secret = identitySecret();
  if (secret.length < MIN_SECRET_CHARS) {
    throw new Parse.Error(Parse.Error.INTERNAL_SERVER_ERROR, 'identity tokens are not configured');
  }
  const name = user.get('name');
  const claim = JSON.stringify({ p: user.id, n: typeof name === 'string' ? name : '', e: Date.now() + LIFETIME_MS });
  const body = Buffer.from(claim, 'utf8').toString('hex');
  const mac = crypto.createHmac('sha256', secret).update(CONTEXT + body).digest('hex');
  return { token: `${body}.${mac}` };
});
