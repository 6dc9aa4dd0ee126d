// The game backend: Parse Server on 127.0.0.1 over the private PostgreSQL cluster
// that ./start made. Settings arrive in the environment (see ./start); the master
// and maintenance keys are read from files in the data folder and never leave it.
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
const socketDir = required('TESSILON_BACKEND_PG_SOCKET_DIR');
const pgUser = required('TESSILON_BACKEND_PG_USER');
const pgPort = Number.parseInt(required('TESSILON_BACKEND_PG_PORT'), 10);
if (!Number.isInteger(port) || port < 1 || port > 65535) {
  console.error('backend: bad port');
  process.exit(2);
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
const serverURL = `http://127.0.0.1:${port}${mountPath}`;

const databaseAdapter = new PostgresStorageAdapter({
  uri: `postgres://${encodeURIComponent(pgUser)}@localhost:${pgPort}/tessilon`,
  // The cluster's Unix socket; it opens no TCP port.
  databaseOptions: { host: socketDir, port: pgPort },
});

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
  host: '127.0.0.1',
  mountPath,
  serverURL,
  publicServerURL: serverURL,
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
    'functions/serverTime',
    'health',
  ],
  sessionLength: 60 * 60 * 24 * 365,
  maxLimit: 1000,
  defaultLimit: 100,
  maxUploadSize: '1mb',
  enableAnonymousUsers: false,
  verifyServerUrl: false,
  logsFolder: path.join(dataDir, 'logs'),
  logLevel: process.env.TESSILON_BACKEND_LOG_LEVEL || 'warn',
  silent: process.env.TESSILON_BACKEND_LOG_LEVEL !== 'info',
}).then(() => databaseAdapter._client.none(
  'CREATE UNIQUE INDEX IF NOT EXISTS "_User_unique_nickname" ON "_User" ("name") WHERE "name" IS NOT NULL AND "name" <> \'\''))
  .then(() => nameIndexReady())
  .catch((error) => {
  console.error('backend: start failed:', error && error.message ? error.message : error);
  process.exit(1);
});
