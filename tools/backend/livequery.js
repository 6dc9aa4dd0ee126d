// Live queries: pushes of record changes over a WebSocket on the API server's own
// port. One server keeps its subscriptions in memory; several API servers behind a
// load balancer need a shared pub/sub (README.md).
'use strict';

const path = require('path');
const { WSAdapter } = require('parse-server/lib/Adapters/WebSocketServer/WSAdapter');
// the WebSocket library parse-server itself is built on
const { WebSocketServer } = require(require.resolve('ws', { paths: [path.dirname(require.resolve('parse-server'))] }));

// A client sends only small control messages (connect, subscribe); anything larger
// closes its connection before it is read.
const MAX_MESSAGE_BYTES = 16 * 1024;
// Open live-query connections per server; more are closed at once (1013: try again later).
const MAX_CONNECTIONS = 2000;

class BoundedWSAdapter extends WSAdapter {
  start() {
    const wss = new WebSocketServer({ server: this.options.server, maxPayload: MAX_MESSAGE_BYTES });
    wss.on('listening', this.onListen);
    wss.on('connection', (ws) => {
      if (wss.clients.size > MAX_CONNECTIONS) {
        ws.close(1013, 'too many connections');
        return;
      }
      this.onConnection(ws);
    });
    wss.on('error', this.onError);
  }
}

function liveQueryOptions({ classNames, clientKey, redisURL }) {
  const shared = redisURL ? { redisURL } : {};
  return {
    liveQuery: { classNames, ...shared },
    liveQueryServerOptions: {
      // a connection must name the client key, as every REST call does
      keyPairs: { clientKey },
      wssAdapter: BoundedWSAdapter,
      websocketTimeout: 10 * 1000,
      logLevel: 'ERROR',
      ...shared,
    },
  };
}

module.exports = { liveQueryOptions, MAX_MESSAGE_BYTES };
