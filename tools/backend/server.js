// The game backend: Parse Server over PostgreSQL, either the private cluster that
// ./start made or an external database given by a connection URI (several API
// servers may share one). Settings arrive in the environment (see ./start); the
// master and maintenance keys are read from files in the data folder and never
// leave it, and the database URI is read from a file, never logged.
'use strict';

const fs = require('fs');
const path = require('path');
const { ParseServer } = require('parse-server');
const { PostgresStorageAdapter } = require('parse-server/lib/Adapters/Storage/Postgres/PostgresStorageAdapter');
const schema = require('./schema');
const { liveQueryOptions } = require('./livequery');

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`backend: ${name} is not set`);
    process.exit(2);
  }
  return value;
}

function readSecret(file) {
  const stat = fs.statSync(file);
  if ((stat.mode & 0o077) !== 0) {
    console.error(`backend: ${file} must be readable by its owner only`);
    process.exit(2);
  }
  return fs.readFileSync(file, 'utf8').trim();
}

const dataDir = required('TESSILON_BACKEND_DATA');
const port = Number.parseInt(required('TESSILON_BACKEND_PORT'), 10);
const appId = required('TESSILON_BACKEND_APP_ID');
const clientKey = required('TESSILON_BACKEND_CLIENT_KEY');
const host = process.env.TESSILON_BACKEND_HOST || '127.0.0.1';
if (!Number.isInteger(port) || port < 1 || port > 65535) {
  console.error('backend: bad port');
  process.exit(2);
}
if (!process.env.TESSILON_BACKEND_RULES_CHECK) {
  console.error('backend: TESSILON_BACKEND_RULES_CHECK (the rules check program) is not set');
  process.exit(2);
}

// The database: a URI from a file (an external server, TLS unless it is on this
// machine), else the local cluster's Unix socket, which opens no TCP port.
function databaseSettings() {
  const uriFile = process.env.TESSILON_BACKEND_PG_URI_FILE || '';
  if (!uriFile) {
    const socketDir = required('TESSILON_BACKEND_PG_SOCKET_DIR');
    const pgUser = required('TESSILON_BACKEND_PG_USER');
    const pgPort = Number.parseInt(required('TESSILON_BACKEND_PG_PORT'), 10);
    return { uri: `postgres://${encodeURIComponent(pgUser)}@localhost:${pgPort}/tessilon`,
      databaseOptions: { host: socketDir, port: pgPort } };
  }
  const uri = readSecret(uriFile);
  let parsed;
  try {
    parsed = new URL(uri);
  } catch (e) {
    console.error('backend: the database URI does not read');
    process.exit(2);
  }
  if (!['postgres:', 'postgresql:'].includes(parsed.protocol)) {
    console.error('backend: the database URI is not a PostgreSQL URI');
    process.exit(2);
  }
  const databaseOptions = {};
  // libpq's form for a Unix socket: ?host=/folder/of/the/socket
  const socket = parsed.searchParams.get('host');
  if (socket && socket.startsWith('/')) databaseOptions.host = socket;
  const local = databaseOptions.host || ['localhost', '127.0.0.1', '[::1]'].includes(parsed.hostname);
  if (!local && (parsed.searchParams.get('ssl') || '').toLowerCase() !== 'true') {
    console.error('backend: a database on another machine is reached over TLS only (ssl=true in its URI)');
    process.exit(2);
  }
  return { uri, databaseOptions };
}

// Tests only: the offset of the server's clock, read again at every request.
const clockFile = process.env.TESSILON_BACKEND_TEST_CLOCK_FILE || '';
global.tessilonClockOffsetMs = () => {
  if (!clockFile) return 0;
  try {
    const offset = Number.parseInt(fs.readFileSync(clockFile, 'utf8').trim(), 10);
    return Number.isSafeInteger(offset) ? offset : 0;
  } catch (e) {
    return 0;
  }
};

// The game stores no files; every file request is refused.
class NoFilesAdapter {
  createFile() { return Promise.reject(new Error('files are not stored')); }
  deleteFile() { return Promise.reject(new Error('files are not stored')); }
  getFileData() { return Promise.reject(new Error('files are not stored')); }
  getFileLocation() { return ''; }
  validateFilename() { return new Error('files are not stored'); }
}

const mountPath = '/parse';
// Cloud code reaches this server itself here, whatever address it listens on.
const ownHost = ['0.0.0.0', '::'].includes(host) ? '127.0.0.1' : host;
const serverURL = `http://${ownHost.includes(':') ? `[${ownHost}]` : ownHost}:${port}${mountPath}`;
const publicServerURL = process.env.TESSILON_BACKEND_PUBLIC_URL || serverURL;

const databaseAdapter = new PostgresStorageAdapter(databaseSettings());
// Cloud code books results in one transaction of its own (cloud/main.js).
global.tessilonDatabase = databaseAdapter._client;

// /health answers "ok" only while the database answers too.
async function databaseAnswers() {
  try {
    await Promise.race([
      databaseAdapter._client.one('SELECT 1 AS up'),
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('timeout')), 2000)),
    ]);
    return true;
  } catch (e) {
    return false;
  }
}
function healthOfDatabase(req, res, next) {
  if (req.path !== `${mountPath}/health`) return next();
  databaseAnswers().then((up) => {
    if (up) return next();
    res.status(503).json({ status: 'unavailable' });
  });
}

// Nicknames are unique, decided by the database in the same write, so two players
// who choose one at once cannot both get it. Players without one ("") do not count.
// Cloud code waits for it before any nickname is stored.
let nameIndexReady;
global.tessilonNameIndex = new Promise((resolve) => { nameIndexReady = resolve; });

ParseServer.startApp({
  appId,
  clientKey,
  restAPIKey: clientKey,
  masterKey: readSecret(path.join(dataDir, 'master.key')),
  maintenanceKey: readSecret(path.join(dataDir, 'maintenance.key')),
  databaseAdapter,
  filesAdapter: new NoFilesAdapter(),
  cloud: path.join(__dirname, 'cloud', 'main.js'),
  schema: schema.migration,
  port,
  host,
  mountPath,
  middleware: healthOfDatabase,
  serverURL,
  publicServerURL,
  // Records are named by the client when it makes them.
  allowCustomObjectId: true,
  directAccess: false,
  allowClientClassCreation: false,
  // Players find each other by nickname; the users' own fields stay hidden (schema).
  enforcePrivateUsers: false,
  protectedFields: schema.protectedFields,
  protectedFieldsOwnerExempt: true,
  protectedFieldsTriggerExempt: true,
  protectedFieldsSaveResponseExempt: false,
  readOnlyMasterKeyIps: ['127.0.0.1', '::1'],
  allowAggregationForReadOnlyMasterKey: false,
  // Bounds for what one request may ask of the database.
  requestComplexity: {
    includeDepth: 5,
    includeCount: 20,
    subqueryDepth: 5,
    queryDepth: 10,
    graphQLDepth: 20,
    graphQLFields: 200,
    batchRequestLimit: 50,
  },
  fileUpload: { enableForPublic: false, enableForAnonymousUser: false, enableForAuthenticatedUser: false, allowedFileUrlDomains: [] },
  pages: { encodePageParamHeaders: true },
  installation: { duplicateDeviceTokenActionEnforceAuth: true },
  enableLiveQueryClassLevelPermissionRoles: true,
  // Pushes of challenge and match changes on this server's port (livequery.js).
  startLiveQueryServer: true,
  ...liveQueryOptions({
    classNames: schema.ownedClasses,
    clientKey,
    redisURL: process.env.TESSILON_BACKEND_REDIS_URL || '',
  }),
  // What a game client may reach at all; everything else needs the master key.
  routeAllowList: [
    'classes/(OnlineChallengeVO|OnlineGameVO)(/[A-Za-z0-9]+)?',
    'classes/_User(/[A-Za-z0-9]+)?',
    'users(/[A-Za-z0-9]+)?',
    'users/me',
    'login',
    'logout',
    'functions/[A-Za-z][A-Za-z0-9]*',
    'health',
  ],
  sessionLength: 60 * 60 * 24 * 365,
  // Clients page through every list; no reply carries more than 100 records.
  maxLimit: 100,
  defaultLimit: 100,
  maxUploadSize: '256kb',
  enableAnonymousUsers: false,
  verifyServerUrl: false,
  logsFolder: path.join(dataDir, 'logs'),
  logLevel: process.env.TESSILON_BACKEND_LOG_LEVEL || 'warn',
  // Trigger and function logs would carry what a client sent (a password at sign-up).
  logLevels: {
    triggerAfter: 'silent',
    triggerBeforeSuccess: 'silent',
    triggerBeforeError: 'silent',
    cloudFunctionSuccess: 'silent',
    cloudFunctionError: 'silent',
    signupUsernameTaken: 'silent',
  },
  silent: process.env.TESSILON_BACKEND_LOG_LEVEL !== 'info',
}).then(() => databaseAdapter._client.none(
  'CREATE UNIQUE INDEX IF NOT EXISTS "_User_unique_nickname" ON "_User" ("name") WHERE "name" IS NOT NULL AND "name" <> \'\''))
  .then(() => databaseAdapter._client.none(
    'CREATE UNIQUE INDEX IF NOT EXISTS "_User_unique_name_key" ON "_User" ("nameKey") WHERE "nameKey" IS NOT NULL AND "nameKey" <> \'\''))
  // addresses copied into the shown name by earlier versions are nobody else's
  .then(() => databaseAdapter._client.none(
    'UPDATE "_User" SET "realName" = \'\' WHERE "source" = \'id\' AND "realName" LIKE \'%@%\''))
  .then(() => nameIndexReady())
  .catch((error) => {
  console.error('backend: start failed:', error && error.message ? error.message : error);
  process.exit(1);
});
