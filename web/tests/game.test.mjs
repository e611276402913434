// The web build in Chromium on a phone-sized page with touch: it loads with a progress bar, the
// bot's drags played back as real touches finish the first level, the progress is still there
// after a reload, and the second level's customer screen answers the test's own taps until the
// level starts. Screenshots go to build-web/web-shots/. (One level of the bot keeps a two-core CI
// run short: the game's clock steps one frame at a time there, and software WebGL is slow.)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cssScale, openPage, query, shoot, start, tap, toCss, touch, waitForGame } from './browser.mjs';

let env;
before(async () => {
  env = await start();
});
after(async () => {
  await env?.stop();
});

function reachable(state, ending) {
  return state.buttons.find((b) => b.reachable && b.path.endsWith(ending));
}

async function waitForButton(page, ending, timeout = 30_000) {
  const until = Date.now() + timeout;
  for (;;) {
    const state = await query(page);
    const button = reachable(state, ending);
    if (button) return { state, button };
    if (Date.now() > until) {
      throw new Error(`no reachable button "${ending}" in phase ${state.phase}; there are: ` +
        state.buttons.filter((b) => b.reachable).map((b) => b.path).join(', '));
    }
    await page.waitForTimeout(100);
  }
}

function explain(t, opened) {
  t.diagnostic(`page errors: ${opened.errors.join(' | ') || 'none'}`);
  t.diagnostic(`last console lines:\n${opened.log.slice(-25).join('\n')}`);
}

test('the page loads with a progress bar, then the game fills the phone screen', { timeout: 300_000 }, async (t) => {
  const context = await env.browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const opened = await openPage(context);
  const { page, cdp } = opened;
  try {
    // Slow enough that the bar is on the screen for a moment.
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 20, downloadThroughput: 12 * 1024 * 1024, uploadThroughput: 1024 * 1024,
    });
    await page.goto(env.url(), { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => Number(document.getElementById('bar').getAttribute('aria-valuenow')) > 0,
      null, { timeout: 60_000, polling: 50 });
    await shoot(page, '00-loading');
    const midway = Number(await page.getAttribute('#bar', 'aria-valuenow'));
    await waitForGame(page);
    assert.equal(await page.evaluate(() => Module.kurlosLoaded), 100);
    assert.ok(midway < 100, `the bar showed ${midway}% while loading`);
    assert.equal(await page.isVisible('#loading'), false, 'the loading screen is gone once the game runs');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    const state = await query(page);
    assert.deepEqual(state.screen, [360, 640], 'the game fills the phone screen');
    await page.waitForTimeout(2000);
    await shoot(page, '01-first-level');
    assert.deepEqual(opened.errors, []);
  } catch (e) {
    explain(t, opened);
    throw e;
  } finally {
    await context.close();
  }
});

test('real touches play the first level, the progress survives a reload, and the next customer screen answers taps', { timeout: 900_000 }, async (t) => {
  const context = await env.browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const opened = await openPage(context);
  const { page, cdp } = opened;
  try {
    // The game's own bot decides where to tap and what to trace; every press reaches the game as
    // a touch of the browser's, through the same path as a finger's.
    await page.goto(env.url('?autoplay=1&seed=7&rv-ready=never&bot-hand=page'));
    await waitForGame(page);
    const scale = await cssScale(page);
    const counts = { down: 0, move: 0, up: 0 };
    let phase = '';
    let shot = 10;
    let down = null;
    const until = Date.now() + 840_000;
    for (;;) {
      const actions = await page.evaluate(() => Module.kurlosTakeFingerActions());
      for (const a of actions) {
        const at = toCss(scale, a.x, a.y);
        counts[a.action] += 1;
        if (a.action === 'down') await touch(cdp, 'touchStart', at);
        if (a.action === 'move') await touch(cdp, 'touchMove', at);
        if (a.action === 'up') await touch(cdp, 'touchEnd', at);
        down = a.action === 'up' ? null : at;
      }
      const state = await query(page);
      if (state.phase !== phase) {
        phase = state.phase;
        t.diagnostic(`phase ${phase}`);
        await shoot(page, `${shot++}-${phase.replace(/[^A-Za-z0-9_-]/g, '_')}`);
      }
      const exit = await page.evaluate(() => Module.kurlosExitCode);
      if (exit !== null) {
        assert.equal(exit, 0, 'the autoplay run ended cleanly');
        break;
      }
      if (Date.now() > until) throw new Error(`still playing in phase ${phase}`);
      await page.waitForTimeout(down ? 15 : 40);
    }
    // The browser still holds a finger the run ended under; lift it, or the next touch is not a new one.
    if (down) await touch(cdp, 'touchEnd', down);
    const played = await query(page);
    await shoot(page, `${shot++}-after-the-first-level`);
    t.diagnostic(`touches: ${JSON.stringify(counts)}; ${played.progress}`);
    assert.equal(played.levelsCompleted, 1);
    // The first customer's kurlos are all traced: strokes, each a press, moves and (but perhaps the
    // last, when the run ends on that frame) a release.
    assert.ok(counts.down >= 1 && counts.up >= counts.down - 1, `strokes were made: ${JSON.stringify(counts)}`);
    assert.ok(counts.move >= 10, `strands were traced with drags: ${JSON.stringify(counts)}`);
    assert.match(played.progress, /level 2$/);

    // Saved into IndexedDB, then a fresh page of the same browser profile goes on from there.
    await page.waitForFunction(() => Module.kurlosSaved(), null, { timeout: 30_000, polling: 100 });
    const saved = await page.evaluate(() => Module.kurlosSavedSettings());
    assert.ok(Array.isArray(saved) && saved.length > 0, 'the settings are stored');
    await page.goto(env.url());
    await waitForGame(page);
    const files = await page.evaluate(() => Module.kurlosSavedFiles());
    assert.ok(files.includes('prefs.json'), `the data folder came back from IndexedDB: ${files}`);
    // The game writes some settings as it starts (what it unlocks for the level), but none is lost.
    const reloaded = await page.evaluate(() => Module.kurlosSavedSettings());
    const keys = (table) => table.map(([key]) => JSON.stringify(key));
    assert.deepEqual(keys(saved).filter((k) => !keys(reloaded).includes(k)), []);
    await page.waitForFunction(() => Module.kurlosQuery().progress !== '', null, { timeout: 60_000, polling: 200 });
    const resumed = await query(page);
    assert.equal(resumed.progress, played.progress, 'the game goes on where it was');
    await shoot(page, `${shot++}-after-reload`);

    // The next customer's screen, tapped by the test itself: the shop and back, the album and
    // back, then the level starts.
    const scale2 = await cssScale(page);
    // As a player: the customer sits down and her request comes up before the first tap.
    await page.waitForFunction(() => Module.kurlosQuery().phase.endsWith('-Customer'), null, { timeout: 120_000, polling: 100 });
    await page.waitForTimeout(2500);
    await shoot(page, `${shot++}-customer-screen`);
    for (const [ending, next] of [
      ['CustomerScreen/Shop', 'ShopScreen/Back'],
      ['ShopScreen/Back', 'CustomerScreen/Album'],
      ['CustomerScreen/Album', 'AlbumScreen/Back'],
      ['AlbumScreen/Back', 'CustomerScreen/TapToStart'],
    ]) {
      await waitForButton(page, ending, 120_000);
      await page.waitForTimeout(1000);  // the screen's entrance settles
      const { button } = await waitForButton(page, ending);
      await tap(page, cdp, toCss(scale2, ...button.center));
      await waitForButton(page, next);
      await page.waitForTimeout(600);
      await shoot(page, `${shot++}-tapped-${ending.replace(/\//g, '_')}`);
    }
    const customer = (await query(page)).phase;
    const { button } = await waitForButton(page, 'CustomerScreen/TapToStart');
    await tap(page, cdp, toCss(scale2, ...button.center));
    await page.waitForFunction((was) => Module.kurlosQuery().phase !== was, customer, { timeout: 30_000, polling: 100 });
    await page.waitForTimeout(1500);
    await shoot(page, `${shot++}-level-started`);
    assert.deepEqual(opened.errors, []);
  } catch (e) {
    explain(t, opened);
    throw e;
  } finally {
    await context.close();
  }
});
