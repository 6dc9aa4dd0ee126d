// The game's drop rules, as the game itself runs them: a long-lived helper process
// built from the C++ rules core (tools/backend/rules, tessilon_rules_check) that
// answers one JSON line per request. Started at the first check and again after it
// ends; a check that gets no answer in time is a refusal, never a pass.
'use strict';

const { spawn } = require('child_process');
const readline = require('readline');

const TIMEOUT_MS = 5000;
const MAX_WAITING = 1000;

let helper = null;
let nextId = 1;
const waiting = new Map();

function failAll(reason) {
  for (const [, entry] of waiting) {
    clearTimeout(entry.timer);
    entry.resolve({ ok: false, reason });
  }
  waiting.clear();
}

function start() {
  const program = process.env.TESSILON_BACKEND_RULES_CHECK || '';
  if (!program) throw new Error('TESSILON_BACKEND_RULES_CHECK is not set');
  const child = spawn(program, [], { stdio: ['pipe', 'pipe', 'ignore'] });
  child.on('error', () => {});
  child.on('exit', () => {
    if (helper === child) helper = null;
    failAll('the rules check stopped');
  });
  child.stdin.on('error', () => {});
  const lines = readline.createInterface({ input: child.stdout });
  lines.on('line', (line) => {
    let reply;
    try {
      reply = JSON.parse(line);
    } catch (e) {
      return;
    }
    const entry = waiting.get(reply && reply.id);
    if (!entry) return;
    waiting.delete(reply.id);
    clearTimeout(entry.timer);
    entry.resolve({ ok: reply.ok === true, reason: typeof reply.reason === 'string' ? reply.reason : '' });
  });
  helper = child;
}

/// { ok, reason } for a request of HandOverCheck::answer.
function ask(request) {
  return new Promise((resolve) => {
    if (waiting.size >= MAX_WAITING) return resolve({ ok: false, reason: 'the server is busy' });
    try {
      if (!helper) start();
    } catch (error) {
      return resolve({ ok: false, reason: 'the rules check is not available' });
    }
    const id = nextId++;
    const timer = setTimeout(() => {
      waiting.delete(id);
      resolve({ ok: false, reason: 'the rules check did not answer' });
    }, TIMEOUT_MS);
    waiting.set(id, { resolve, timer });
    helper.stdin.write(`${JSON.stringify({ ...request, id })}\n`);
  });
}

module.exports = {
  checkHandOver: (before, after) => ask({ op: 'handOver', before, after }),
  checkStart: (game) => ask({ op: 'start', game }),
};
