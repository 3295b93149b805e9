// The running step of each action, every frame while `actionActive` is set (and at once in the
// frame of the press, with actionFrame 0). Random numbers are drawn in a fixed order, each into
// its own local, so a run repeats to the bit.
#include "core/Bgm.h"
#include "core/Sound.h"
#include "platform/LunaMath.h"
#include "stage/CameraState.h"
#include "stage/ObjectFactory.h"
#include "stage/ObjectLists.h"
#include "stage/Player.h"
#include "stage/PlayerInput.h"
#include "stage/PlayerMagic.h"
#include "stage/StageState.h"

namespace {

// Object kind handed to CreateEnemyObject when the Rain sends its last drop down onto her.
constexpr int kEnemyBulletKind = 400;
// BGM number the Invincible spell switches to; the number playing before it is kept in
// SavedBgmNumber and played again when the spell ends.
constexpr int kInvincibleBgm = 50;

// One GameRand draw, doubled, used wherever an effect or shot takes an arbitrary direction. Every
// call consumes a number, so adding or moving a call shifts all later draws of the run.
int RandomAngle() { return GameRand() * 2; }

// Clears both countdowns but leaves actionActive, actionLock and actionFrame alone; steps that
// must end the action in this frame clear those themselves.
void ZeroCounts(cPlayer& p) {
  p.actionFrames = 0;
  p.actionLockFrames = 0;
}

// Only the two given poses change and any other pose is left as it is, so callers may use it after
// the pose has already moved on.
void BackToStand(cPlayer& p, int right, int left) {
  if (p.motion == right) {
    p.motion = MotionStandR;
  } else if (p.motion == left) {
    p.motion = MotionStandL;
  }
}

// 0 and 26: the staff swing and the Purify swing.
void RunStaff(cPlayer& p, bool purify) {
  // Half-strength braking, so a running swing slides to a halt.
  BrakePlayer(p, 0.5f);
  // The plain swing shoots kind 0 and Purify kind 26, the same number passed as both kind
  // arguments.
  const int kind = purify ? MagicPurify : 0;
  // The shot leaves at frame 16, 9 px left of her in the right-facing pose and 9 px right of her
  // in the left one; if the pose is no longer a staff pose nothing is fired.
  if (p.actionFrame == 16) {
    if (p.motion == MotionStaffR) {
      SpawnPlayerBullet(p.posX - 9.0f, p.posY - 20.0f, kind, kind, 0, 0);
    } else if (p.motion == MotionStaffL) {
      SpawnPlayerBullet(p.posX + 9.0f, p.posY - 20.0f, kind, kind, 0, 0);
    }
  }
  if (p.actionFrame == 12) {
    // The swing effect comes four frames before the shot, 80 px above her: effect 63 for Purify,
    // 52 otherwise, with 1600 and angle 0 facing right and -1600 with 0x8000 facing left.
    const int effect = purify ? 63 : 52;
    if (p.motion == MotionStaffR) {
      SpawnEffect(p.posX - 9.0f, p.posY - 80.0f, effect, 1600, 0);
    } else if (p.motion == MotionStaffL) {
      SpawnEffect(p.posX + 9.0f, p.posY - 80.0f, effect, -1600, 0x8000);
    }
  }
}

// Scatter angle of the ice spray: around straight ahead on either side.
int IceAngle(bool right) {
  // One draw per call. Facing right it returns r % 4000 - 2000, so r = 4500 gives 500 - 2000 =
  // -1500; facing left the same spread of 4000 is laid from 0x7830 instead of being centred on 0.
  int r = GameRand();
  return right ? r % 4000 - 2000 : r % 4000 + 0x7830;
}

void RunIce(cPlayer& p) {
  ApplyPlayerFriction(p);
  // While Magic is held both counts are set back to 30 every frame, so the spray lasts as long as
  // the button is down.
  if (PlayerHeld(BtnMagic)) {
    p.actionFrames = 30;
    p.actionLockFrames = 30;
  }
  const bool right = PlayerFacesRight(p.motion);
  // Spray origin 20 px ahead of her on the side she faces, 5 px above posY for both the effect and
  // the shot.
  const float sx = right ? p.posX + 20.0f : p.posX - 20.0f;
  // Keyed to animCounter, which ActAndMove zeroes on a pose change: an effect every 4th count, a
  // shot every 12th and one more at count 2, so the first shot comes early. Each draws its own
  // angle, effect before shot.
  if (p.animCounter % 4 == 0) {
    int angle = IceAngle(right);
    SpawnEffect(sx, p.posY - 5.0f, 20, 6, angle);
  }
  if (p.animCounter % 12 == 0 || p.animCounter == 2) {
    int angle = IceAngle(right);
    SpawnPlayerBullet(sx, p.posY - 5.0f, MagicIce, 3, angle, 6);
  }
  // In the frame Magic comes up it is neither held nor idle, so this runs from the next frame.
  // Passing the first test zeroes actionFrames as well, which makes the second test pass at once,
  // so the lock and the action end together.
  if (PlayerIdle(BtnMagic)) {
    if (p.actionFrame >= p.actionLockFrames) {
      ZeroCounts(p);
      p.actionLock = 0;
    }
    if (p.actionFrame >= p.actionFrames) {
      ZeroCounts(p);
      p.actionActive = 0;
      p.actionFrame = 0;
    }
  }
}

void RunSword(cPlayer& p) {
  const int m = p.motion;
  // Second swing.
  if (p.actionLockFrames > 0 && (m == MotionSword2R || m == MotionSword2L)) {
    // Second swing: sound, shot and effect at frame 8; on the ground she is pushed 1 px per frame
    // for frames 0 to 10.
    if (p.actionFrame == 8) {
      PlaySound("SE/sword02.wav");
      SpawnPlayerBullet(p.posX, p.posY, MagicSword, 4, 0, 0);
      SpawnEffect(p.posX + 80.0f, p.posY - 50.0f, 23, m == MotionSword2R ? 0 : 1, 0);
    }
    if (p.actionFrame <= 10 && p.onGround == 1) p.vx = m == MotionSword2R ? 1.0f : -1.0f;
    // A new press after frame 1 queues the third swing; it counts only once swordStep is already
    // 2.
    if (PlayerPressed(BtnMagic) && p.swordStep == 2 && p.actionFrame > 1) p.swordStep = 3;
  }
  // First swing.
  if (p.swordStep == 1 && p.actionLockFrames > 0) {
    // First swing hits at frame 5 and pushes her 2 px per frame on the ground up to frame 10.
    if (p.actionFrame == 5) {
      SpawnPlayerBullet(p.posX, p.posY, MagicSword, 4, 0, 0);
      SpawnEffect(p.posX + 80.0f, p.posY, 21, p.motion == MotionSword1R ? 0 : 1, 0);
    }
    if (p.actionFrame <= 10 && p.onGround == 1) {
      if (p.motion == MotionSword1R) {
        p.vx = 2.0f;
      } else if (p.motion == MotionSword1L) {
        p.vx = -2.0f;
      }
    }
    // The starting press falls in frame 0, so without the frame test the first swing would always
    // chain into the second.
    if (PlayerPressed(BtnMagic) && p.actionFrame > 1) p.swordStep = 2;
  }
  // Third swing: a leap.
  if (p.swordStep == 3 && (p.motion == MotionSword3R || p.motion == MotionSword3L)) {
    // The leap: sounds, shot and effect at frame 12, and vy held at -9 from frame 10 to 20, eleven
    // frames of rise.
    if (p.actionFrame == 12) {
      PlaySound("SE/sword03.wav");
      PlaySound("SE/stardust.wav");
      SpawnPlayerBullet(p.posX, p.posY, MagicSword, 4, 0, 0);
      SpawnEffect(p.posX + 80.0f, p.posY, 24, p.motion == MotionSword3R ? 0 : 1, 0);
    }
    if (p.actionFrame >= 10 && p.actionFrame <= 20) p.vy = -9.0f;
    // Landing after frame 15 zeroes the counts, which lets the end test below close the combo in
    // this same call.
    if (p.onGround == 1 && p.actionFrame > 15) ZeroCounts(p);
  }

  // When the current swing's lock is almost spent, an unqueued step ends, while a queued step
  // switches pose and re-arms the counts (23 and 21 for the second swing, 65 and 63 for the leap),
  // which keeps the end test below from firing.
  if (p.actionLockFrames <= 1) {
    const bool second = p.motion == MotionSword2R || p.motion == MotionSword2L;
    const bool first = p.motion == MotionSword1R || p.motion == MotionSword1L;
    // Step 1 here means no second press came; step 2 with the second pose means that swing is done
    // without a third press.
    if (p.swordStep == 1 || (p.swordStep == 2 && second)) {
      p.actionFrame = 0;
      ZeroCounts(p);
    }
    if (p.swordStep == 2 && first) {
      p.motion = p.motion == MotionSword1L ? MotionSword2L : MotionSword2R;
      p.actionFrame = 0;
      p.actionFrames = 23;
      p.actionLockFrames = 21;
    }
    if (p.swordStep == 3 && (p.motion == MotionSword2R || p.motion == MotionSword2L)) {
      p.motion = p.motion == MotionSword2L ? MotionSword3L : MotionSword3R;
      p.actionFrame = 0;
      p.actionFrames = 65;
      p.actionLockFrames = 63;
    }
    const bool secondNow = p.motion == MotionSword2R || p.motion == MotionSword2L;
    const bool thirdNow = p.motion == MotionSword3R || p.motion == MotionSword3L;
    // Re-checks the lock because the switches above just raised it. Ending sets swordStep to 0 and
    // turns any sword pose into the air pose of its side, not the stand pose.
    if (p.actionLockFrames <= 1 &&
        (p.swordStep == 1 || (p.swordStep == 2 && secondNow) || (p.swordStep == 3 && thirdNow))) {
      p.swordStep = 0;
      ZeroCounts(p);
      if (p.motion == MotionSword1L || p.motion == MotionSword2L || p.motion == MotionSword3L) {
        p.motion = MotionAirL;
      } else if (p.motion == MotionSword1R || p.motion == MotionSword2R || p.motion == MotionSword3R) {
        p.motion = MotionAirR;
      }
    }
  }
  // In the last 15 lock frames a leap pose still showing becomes the stand pose.
  if (p.actionLockFrames <= 15) BackToStand(p, MotionSword3R, MotionSword3L);
}

void RunBroom(cPlayer& p) {
  // Broom flight sets vx to 13 or -13 and vy to 0 in every frame. Facing right a trail effect
  // comes every second frame, facing left one comes every frame; both draw the angle before the
  // offset.
  if (p.motion == MotionBroomR) {
    p.vx = 13.0f;
    p.vy = 0.0f;
    if (p.actionFrame % 2 == 0) {
      int angle = 30268 + GameRand() % 5000;  // the angle is drawn first
      int dx = GameRand() % 50;
      SpawnEffect(p.posX - 35.0f + static_cast<float>(dx), p.posY + 5.0f, 25, 6, angle);
    }
  } else if (p.motion == MotionBroomL) {
    p.vx = -13.0f;
    p.vy = 0.0f;
    int angle = GameRand() % 5000 - 2500;
    int dx = GameRand() % 50;
    SpawnEffect(p.posX + 15.0f + static_cast<float>(dx), p.posY + 5.0f, 25, 6, angle);
  }
  // As the lock reaches 1 she keeps 60% of her speed, 13 becoming 7.8, and drops into the air
  // pose.
  if (p.actionLockFrames == 1) {
    p.vx *= 0.6f;
    if (p.motion == MotionBroomR) {
      p.motion = MotionAirR;
    } else if (p.motion == MotionBroomL) {
      p.motion = MotionAirL;
    }
  }
}

void RunSniper(cPlayer& p) {
  // Holding Magic while actionFrames is 25 or more sets both counts back to 30, keeping the aim
  // alive, with a charge effect every fifth frame. Friction is then applied twice, once here and
  // once below, since the lock is 30.
  if (PlayerHeld(BtnMagic) && p.actionFrames >= 25) {
    p.actionFrames = 30;
    p.actionLockFrames = 30;
    if (p.actionFrame % 5 == 0) {
      int angle = RandomAngle();
      SpawnEffect(p.posX, p.posY, 4, 5, angle);
    }
    ApplyPlayerFriction(p);
  }
  if (p.actionLockFrames > 0) ApplyPlayerFriction(p);
}

void RunSpark(cPlayer& p) {
  // Held, both counts stay at 15 and a spark shot goes out at every frame divisible by 7 and at
  // frame 3, each with its own angle draw; the crackle sound plays every 10 frames.
  if (PlayerHeld(BtnMagic)) {
    p.actionFrames = 15;
    p.actionLockFrames = 15;
    if (p.actionFrame % 7 == 0 || p.actionFrame == 3) {
      int angle = RandomAngle();
      SpawnPlayerBullet(p.posX, p.posY, MagicSpark, 12, angle, 0);
    }
    if (p.actionFrame % 10 == 0) PlaySound("SE/biribiri.wav");
  } else if (PlayerIdle(BtnMagic)) {
    // Once Magic is idle the counts are cleared and the pose becomes MotionStandR.
    ZeroCounts(p);
    p.motion = MotionStandR;
  }
  ApplyPlayerFriction(p);
}

void RunArrow(cPlayer& p) {
  if (PlayerHeld(BtnMagic)) {
    p.actionFrames = 10;
    p.actionLockFrames = 10;
  }
  // A release from frame 5 on shoots with speed actionFrame / 2 + 2: frame 10 gives 7, frame 36
  // gives 20, frame 38 gives 21, which is raised to 25, so 21 to 24 never occur. The left shot
  // takes the negated speed.
  if (PlayerIdle(BtnMagic) && p.actionFrame >= 5) {
    int speed = p.actionFrame / 2 + 2;
    if (speed > 20) speed = 25;  // a full draw
    PlaySound("SE/shot_s.wav");
    if (p.motion == MotionArrowDrawL) {
      SpawnPlayerBullet(p.posX, p.posY - 15.0f, MagicArrow, 13, 0, -speed);
      p.motion = MotionArrowShotL;
    }
    if (p.motion == MotionArrowDrawR) {
      SpawnPlayerBullet(p.posX, p.posY - 15.0f, MagicArrow, 13, 0, speed);
      p.motion = MotionArrowShotR;
    }
    // actionFrame restarts at 0 so the shot pose counts its own frames before the test below
    // returns her to stand after frame 10.
    p.actionFrame = 0;
  }
  if ((p.motion == MotionArrowShotR || p.motion == MotionArrowShotL) && p.actionFrame > 10) {
    ZeroCounts(p);
    BackToStand(p, MotionArrowShotR, MotionArrowShotL);
  }
  ApplyPlayerFriction(p);
}

void RunHalt(cPlayer& p) {
  // Halt pins vx at 0 and lets vy grow by 0.1 a frame up to just past 8, a slow fall: from 0 it
  // takes 80 frames to reach 8.
  p.vx = 0.0f;
  if (p.vy < 8.0f) p.vy += 0.1f;
  // Ends once Magic is idle and actionFrame has reached actionFrames (60 from the start row),
  // clearing active and lock in one go.
  if (PlayerIdle(BtnMagic) && p.actionFrame >= p.actionFrames) {
    p.actionFrame = 0;
    p.actionActive = 0;
    p.actionLock = 0;
    BackToStand(p, MotionCastR, MotionCastL);
  }
}

// Right poses are the even ones 0 to 8 plus 12, left the odd ones 1 to 9 plus 13; a pose in
// neither list fires no punch.
bool PunchRightPose(int m) { return m == 0 || m == 2 || m == 4 || m == 6 || m == 8 || m == 12; }
bool PunchLeftPose(int m) { return m == 1 || m == 3 || m == 5 || m == 7 || m == 9 || m == 13; }

void RunPunch(cPlayer& p) {
  // At frame 10 the input lock is released and a stand pose becomes the cast pose while the charge
  // goes on.
  if (p.actionFrame == 10) {
    p.actionLock = 0;
    if (p.motion == MotionStandL) {
      p.motion = MotionCastL;
    } else if (p.motion == MotionStandR) {
      p.motion = MotionCastR;
    }
  }
  // Held, actionFrames stays at 3 and a charge effect comes every third frame.
  if (PlayerHeld(BtnMagic)) {
    p.actionFrames = 3;
    if (p.actionFrame % 3 == 0) {
      int angle = RandomAngle();
      SpawnEffect(p.posX, p.posY, 13, 6, angle);
    }
  }
  if (p.actionFrame == 140) PlaySound("SE/ice.wav");  // fully charged
  // A release at frame 10 or later fires by charge: up to 50 is level 1 at 5 px above posY, up to
  // 139 level 2 at 25 px, and from 140 level 3 at 45 px with the voice, so a release at frame 90
  // gives level 2. The level goes as the last argument, the left shot takes angle 0x8000, and the
  // action ends at once.
  if (PlayerIdle(BtnMagic) && p.actionFrame >= 10) {
    int level;
    float y;
    if (p.actionFrame <= 50) {
      level = 1;
      PlaySound("SE/charge01.wav");
      y = p.posY - 5.0f;
    } else if (p.actionFrame <= 139) {
      level = 2;
      PlaySound("SE/charge01.wav");
      y = p.posY - 25.0f;
    } else {
      level = 3;
      PlaySound("SE/charge03.wav");
      y = p.posY - 45.0f;
      PlayCastVoice2(p);
    }
    if (PunchRightPose(p.motion)) {
      SpawnPlayerBullet(p.posX, y, MagicPunch, 18, 0, level);
      p.motion = MotionCastR;
    } else if (PunchLeftPose(p.motion)) {
      SpawnPlayerBullet(p.posX, y, MagicPunch, 18, 0x8000, level);
      p.motion = MotionCastL;
    }
    ZeroCounts(p);
    p.actionFrame = 0;
    p.actionActive = 0;
    p.actionLock = 0;
  }
}

// The first second of Stop and Slow: she gathers the spell.
void Gather(cPlayer& p) {
  ApplyPlayerFriction(p);
  // An effect every second frame, its angle actionFrame * 1500 passed through MaskAngle; by frame
  // 58 the product is 87000.
  if (p.actionFrame % 2 == 0) SpawnEffect(p.posX, p.posY, 39, 0, LunaMath::MaskAngle(p.actionFrame * 1500));
}

// Eight effects of kind 26 around her, at angles 0x2000 to 0x10000 in steps of 0x2000.
void RingOf26(cPlayer& p) {
  for (int k = 1; k <= 8; ++k) SpawnEffect(p.posX, p.posY, 26, 26, 0x2000 * k);
}

void RunStop(cPlayer& p) {
  if (p.actionFrame < 60) Gather(p);
  // After the 60-frame gather, time stops for 300 frames; while timeStopFrames is 1 or more a new
  // Stop cast is refused at the start.
  if (p.actionFrame == 60) {
    StageState.timeStopFrames = 300;
    SpawnEffect(p.posX, p.posY, 27, 0, 300);
    RingOf26(p);
    PlaySound("SE/worldstop.wav");
    PlaySound("voice/t_get19.wav");
  }
  // The sound comes again at frame 280, 220 frames after the stop began.
  if (p.actionFrame == 280) PlaySound("SE/worldstop.wav");
}

void RunSpeedy(cPlayer& p) {
  // Speedy's own movement runs in UpdatePlayerSpeedy while actionActive is set; this step only
  // zeroes the counts at frame 360 with a ring of eight effects.
  if (p.actionFrame == 360) {
    ZeroCounts(p);
    for (int k = 1; k <= 8; ++k) SpawnEffect(p.posX, p.posY, 13, 9, 0x2000 * k);
  }
}

void RunSlow(cPlayer& p) {
  if (p.actionFrame < 60) Gather(p);
  // After the gather, slowFrames becomes 490 with divisor 3; a second Slow is refused at the start
  // while slowFrames is 1 or more.
  if (p.actionFrame == 60) {
    StageState.slowFrames = 490;
    StageState.slowDivisor = 3;
    SpawnEffect(p.posX, p.posY, 34, 0, 0);
    PlaySound("voice/t_get21.wav");
    RingOf26(p);
  }
}

void RunHeal(cPlayer& p) {
  ApplyPlayerFriction(p);
  if (p.invincible == 1 && p.invincibleFrames >= 1) {
    // A hit during the heal loses the magic.
    p.magic = MagicNone;
    ZeroCounts(p);
    BackToStand(p, MotionHealR, MotionHealL);
  }
  // Twenty effects 30 px below posY, at angles 0xCCC apart, from 0xCCC to 0xFFF0.
  if (p.actionFrame == 50) {
    PlaySound("voice/t_get22_d.wav");
    for (int k = 1; k <= 20; ++k) SpawnEffect(p.posX, p.posY + 30.0f, 22, 5, 0xCCC * k);
  }
  if (p.actionFrame == 120) PlaySound("voice/t_get22_b.wav");
  // When the lock countdown reaches 1 she gains 2 life and the Heal is spent: magic goes back to
  // MagicNone.
  if (p.actionLockFrames == 1) {
    p.actionLock = 0;
    ZeroCounts(p);
    p.actionFrame = 0;
    AddPlayerLife(2);
    PlaySound("SE/1UP.wav");
    BackToStand(p, MotionHealR, MotionHealL);
    p.magic = MagicNone;
  }
}

void RunRain(cPlayer& p) {
  ApplyPlayerFriction(p);
  if (p.actionFrame == 70) {
    PlaySound("SE/crash.wav");
    PlaySound("voice/t_get23.wav");
  }
  // From frame 72, every sixth frame while more than 80 lock frames remain, a falling star starts
  // 600 px above her at an x within 750 px from camera x - 100.
  if (p.actionFrame % 6 == 0 && p.actionFrame > 70 && p.actionLockFrames > 80) {
    int dx = GameRand() % 750;
    SpawnPlayerBullet(CameraState.x - 100.0f + static_cast<float>(dx), p.posY - 600.0f, BulletFallingStar, 23, 14000,
                      0);
  }
  if (p.actionLockFrames == 80) {
    // The last drop falls on her own head.
    CreateEnemyObject(p.posX, p.posY - 600.0f, kEnemyBulletKind, 9, 7.0f, 0, 0x4000);
  }
  if (p.actionFrames <= 0) {  // the countdown has just run out: the Rain is used up
    p.magic = MagicNone;
    p.actionFrame = 0;
    SpawnEffect(p.posX, p.posY, 16, 0, 0);
    DamagePlayer(1);
  }
}

void RunSmash(cPlayer& p) {
  // Braking at 0.7, the voice at frame 20 and the hit at frame 34, 19 px left of her in the right
  // pose and 12 px right of her in the left one.
  BrakePlayer(p, 0.7f);
  if (p.actionFrame == 20) PlayPlayerVoice(p, 0);
  if (p.actionFrame == 34) {
    PlaySound("SE/acs.wav");
    if (p.motion == MotionSmashR) {
      SpawnPlayerBullet(p.posX - 19.0f, p.posY - 24.0f, MagicSmash, 0, 0, 0);
    } else if (p.motion == MotionSmashL) {
      SpawnPlayerBullet(p.posX + 12.0f, p.posY - 24.0f, MagicSmash, 0, 0, 0);
    }
  }
}

void RunInvincible(cPlayer& p) {
  // Frame 1, not 0, saves the running BGM number before switching.
  if (p.actionFrame == 1) {
    SavedBgmNumber = CurrentBgmNumber;
    PlayBGM(kInvincibleBgm);
  }
  // Sparkle effects every third and every fifth frame, each with its own angle draw, in this
  // order.
  if (p.actionFrame % 3 == 0) {
    int angle = RandomAngle();
    SpawnEffect(p.posX, p.posY, 22, 5, angle);
  }
  if (p.actionFrame % 5 == 0) {
    int angle = RandomAngle();
    SpawnEffect(p.posX, p.posY, 57, 6, angle);
  }
  // When 10 or fewer action frames remain everything ends in one call: magic, counts, active, lock
  // and noDamage are cleared and the saved BGM is played again.
  if (p.actionFrames <= 10) {
    SpawnEffect(p.posX, p.posY, 9, 0, 0);
    p.magic = MagicNone;
    p.actionFrame = 0;
    ZeroCounts(p);
    p.actionActive = 0;
    p.actionLock = 0;
    p.noDamage = 0;
    PlayBGM(SavedBgmNumber);
  }
}

}  // namespace

void RunPlayerMagic(cPlayer& p) {
  // Dispatch by the held magic. Fire, Shoot Rock, Shock Bomb and Thunder did their work at the
  // start and only slow down here.
  switch (p.magic) {
    case MagicNone:
      RunStaff(p, false);
      break;
    case MagicPurify:
      RunStaff(p, true);
      break;
    case MagicFire:
    case MagicShootRock:
    case MagicShockBomb:
    case MagicThunder:
      ApplyPlayerFriction(p);
      break;
    case MagicIce:
      RunIce(p);
      break;
    case MagicSword:
      RunSword(p);
      break;
    case MagicBroom:
      RunBroom(p);
      break;
    case MagicSniper:
      RunSniper(p);
      break;
    case MagicAirBound:
      // Air Bound's start sets onGround to 0, so this cannot end it in the frame it starts; the
      // counts end once she lands.
      if (p.onGround == 1) ZeroCounts(p);
      break;
    case MagicSpark:
      RunSpark(p);
      break;
    case MagicArrow:
      RunArrow(p);
      break;
    case MagicHalt:
      RunHalt(p);
      break;
    case MagicPunch:
      RunPunch(p);
      break;
    case MagicStop:
      RunStop(p);
      break;
    case MagicSpeedy:
      RunSpeedy(p);
      break;
    case MagicSlow:
      RunSlow(p);
      break;
    case MagicHeal:
      RunHeal(p);
      break;
    case MagicRain:
      RunRain(p);
      break;
    case MagicSmash:
      RunSmash(p);
      break;
    case MagicInvincible:
      RunInvincible(p);
      break;
    default:  // Wind, small form, ball form, Light, Bomb and anything else: nothing runs
      break;
  }
}
