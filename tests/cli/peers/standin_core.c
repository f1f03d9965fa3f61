/* A stand-in PlayStation libretro core for exercising RetroArch's network
 * command interface from tests. It emulates nothing: it holds the 2 MiB of
 * main RAM a real PlayStation core would, publishes it to RetroArch the way a
 * chosen real core does, and reports what RetroArch does to it through files.
 *
 * Environment (read when content is loaded):
 *   KALDOR_STANDIN_LAYOUT  pcsx | beetle | none   which memory map to publish
 *   KALDOR_STANDIN_RAM     path of a 2 MiB RAM image (optional: zeroes if unset)
 *   KALDOR_STANDIN_DUMP    path the RAM is written to, atomically, after every
 *                          frame in which it changed, and on unload (unset or
 *                          empty: never, and no copy of RAM is kept for it)
 *   KALDOR_STANDIN_CHEATS  path that every retro_cheat_set / retro_cheat_reset
 *                          call is appended to, one line each
 *   KALDOR_STANDIN_STORAGE where main RAM lives, as cores keep it:
 *                          static (default) an array of the core's own;
 *                          heap    a block from malloc;
 *                          shared  a memory file (memfd) mapped twice, once
 *                                  writable, which the core writes, and once
 *                                  read-only, which it publishes to RetroArch
 *   KALDOR_STANDIN_WHERE   path the core writes, at load, where RAM lies:
 *                          "ram <hex address>", and with shared storage
 *                          "view <hex address> rw" and "view <hex address> ro"
 */
#define _GNU_SOURCE
#include <libretro.h>

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#define MAIN_RAM_SIZE 0x200000u
#define SCRATCHPAD_SIZE 0x400u
#define BIOS_SIZE 0x80000u
#define FRAME_SIDE 16u

enum layout { LAYOUT_UNKNOWN, LAYOUT_PCSX, LAYOUT_BEETLE, LAYOUT_NONE };

static retro_environment_t environ_cb;
static retro_video_refresh_t video_cb;
static retro_input_poll_t input_poll_cb;
static retro_log_printf_t log_cb;

static uint8_t static_ram[MAIN_RAM_SIZE];
/* RAM as the core writes it, and as it publishes it to RetroArch: the same,
 * but for shared storage's two views. */
static uint8_t *main_ram = static_ram;
static uint8_t *published_ram = static_ram;
static uint64_t published_flags = 0;
/* What the dump file holds, so a frame only writes it when RAM changed. */
static uint8_t dumped_ram[MAIN_RAM_SIZE];
static uint8_t scratchpad[SCRATCHPAD_SIZE];
static uint8_t bios[BIOS_SIZE];
static uint32_t frame[FRAME_SIDE * FRAME_SIDE];
static enum layout current_layout = LAYOUT_UNKNOWN;

static void fallback_log(enum retro_log_level level, const char *fmt, ...) {
  va_list args;
  (void)level;
  va_start(args, fmt);
  vfprintf(stderr, fmt, args);
  va_end(args);
}

static enum layout layout_from_environment(void) {
  const char *name = getenv("KALDOR_STANDIN_LAYOUT");
  if (!name) return LAYOUT_UNKNOWN;
  if (strcmp(name, "pcsx") == 0) return LAYOUT_PCSX;
  if (strcmp(name, "beetle") == 0) return LAYOUT_BEETLE;
  if (strcmp(name, "none") == 0) return LAYOUT_NONE;
  return LAYOUT_UNKNOWN;
}

/* A RAM image of any other size is a mistake in the caller's setup: refuse
 * it rather than run with RAM that is partly zeroes. */
static int load_ram_image(void) {
  const char *path = getenv("KALDOR_STANDIN_RAM");
  FILE *file;
  size_t got;
  int extra;

  memset(main_ram, 0, MAIN_RAM_SIZE);
  if (!path || !*path) return 1;

  file = fopen(path, "rb");
  if (!file) {
    log_cb(RETRO_LOG_ERROR, "[standin] cannot open RAM image %s\n", path);
    return 0;
  }
  got = fread(main_ram, 1, MAIN_RAM_SIZE, file);
  extra = fgetc(file);
  fclose(file);
  if (got != MAIN_RAM_SIZE || extra != EOF) {
    log_cb(RETRO_LOG_ERROR, "[standin] RAM image %s is not %u bytes\n", path, MAIN_RAM_SIZE);
    return 0;
  }
  return 1;
}

/* Written to a temporary name and renamed over the dump, so a reader never
 * sees a half-written file. */
static void dump_ram(void) {
  const char *path = getenv("KALDOR_STANDIN_DUMP");
  char temporary[4096];
  FILE *file;
  int written;

  if (!path || !*path) return;
  if (snprintf(temporary, sizeof(temporary), "%s.partial", path) >= (int)sizeof(temporary)) return;

  file = fopen(temporary, "wb");
  if (!file) return;
  written = fwrite(main_ram, 1, MAIN_RAM_SIZE, file) == MAIN_RAM_SIZE;
  if (fclose(file) != 0 || !written || rename(temporary, path) != 0) {
    log_cb(RETRO_LOG_ERROR, "[standin] cannot write RAM dump %s\n", path);
    remove(temporary);
    return;
  }
  memcpy(dumped_ram, main_ram, MAIN_RAM_SIZE);
}

/* One line per call, appended and closed at once so a test can read the file
 * whenever it likes. The text goes out byte for byte: no quoting, no
 * re-encoding. */
static void record_cheat_call(const char *head, const char *code) {
  const char *path = getenv("KALDOR_STANDIN_CHEATS");
  FILE *file;

  if (!path || !*path) return;
  file = fopen(path, "ab");
  if (!file) return;
  fputs(head, file);
  if (code) fputs(code, file);
  fputc('\n', file);
  fclose(file);
}

/* PCSX ReARMed's map: main RAM with a select mask that leaves bits 29 and 31
 * free, so that its KSEG0 and KSEG1 mirrors match the descriptor too, then the
 * scratchpad and the BIOS, all flagged as system RAM. (Older builds published
 * a single select-less 2 MiB window, and only when built without NDEBUG: the
 * beetle layout stands for that one as well.) */
static void publish_pcsx_map(void) {
  static struct retro_memory_descriptor descriptors[3];
  struct retro_memory_map map;

  memset(descriptors, 0, sizeof(descriptors));
  descriptors[0].flags = RETRO_MEMDESC_SYSTEM_RAM | published_flags;
  descriptors[0].ptr = published_ram;
  descriptors[0].start = 0x00000000;
  descriptors[0].select = 0x5FE00000;
  descriptors[0].len = MAIN_RAM_SIZE;

  descriptors[1].flags = RETRO_MEMDESC_SYSTEM_RAM;
  descriptors[1].ptr = scratchpad;
  descriptors[1].start = 0x1F800000;
  descriptors[1].select = 0x7FFFFC00;
  descriptors[1].len = SCRATCHPAD_SIZE;

  descriptors[2].flags = RETRO_MEMDESC_SYSTEM_RAM;
  descriptors[2].ptr = bios;
  descriptors[2].start = 0x1FC00000;
  descriptors[2].select = 0x5FF80000;
  descriptors[2].len = BIOS_SIZE;

  map.descriptors = descriptors;
  map.num_descriptors = 3;
  environ_cb(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &map);
}

/* The Beetle PSX layout: one 2 MiB window at address 0 with no select bits,
 * so only physical addresses 0..1FFFFF reach it. */
static void publish_beetle_map(void) {
  static struct retro_memory_descriptor descriptor;
  struct retro_memory_map map;

  memset(&descriptor, 0, sizeof(descriptor));
  descriptor.flags = RETRO_MEMDESC_SYSTEM_RAM | published_flags;
  descriptor.ptr = published_ram;
  descriptor.start = 0x00000000;
  descriptor.len = MAIN_RAM_SIZE;

  map.descriptors = &descriptor;
  map.num_descriptors = 1;
  environ_cb(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &map);
}

/* Main RAM where KALDOR_STANDIN_STORAGE puts it; 0 for a storage that
 * cannot be had. */
static int place_ram(void) {
  const char *storage = getenv("KALDOR_STANDIN_STORAGE");
  main_ram = published_ram = static_ram;
  published_flags = 0;
  if (!storage || !*storage || strcmp(storage, "static") == 0) return 1;
  if (strcmp(storage, "heap") == 0) {
    main_ram = published_ram = malloc(MAIN_RAM_SIZE);
    return main_ram != NULL;
  }
  if (strcmp(storage, "shared") == 0) {
    void *writable;
    void *readable;
    const int file = memfd_create("kaldor-standin-ram", MFD_CLOEXEC);
    if (file < 0 || ftruncate(file, MAIN_RAM_SIZE) != 0) return 0;
    writable = mmap(NULL, MAIN_RAM_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    readable = mmap(NULL, MAIN_RAM_SIZE, PROT_READ, MAP_SHARED, file, 0);
    close(file);
    if (writable == MAP_FAILED || readable == MAP_FAILED) return 0;
    main_ram = writable;
    published_ram = readable;
    /* RetroArch's writes to it would fault: it is told not to make any. */
    published_flags = RETRO_MEMDESC_CONST;
    return 1;
  }
  log_cb(RETRO_LOG_ERROR, "[standin] KALDOR_STANDIN_STORAGE must be static, heap or shared\n");
  return 0;
}

static void release_ram(void) {
  if (main_ram != static_ram && published_ram == main_ram) {
    free(main_ram);
  } else if (main_ram != static_ram) {
    munmap(main_ram, MAIN_RAM_SIZE);
    munmap(published_ram, MAIN_RAM_SIZE);
  }
  main_ram = published_ram = static_ram;
}

static void tell_where(void) {
  const char *path = getenv("KALDOR_STANDIN_WHERE");
  FILE *file;
  if (!path || !*path) return;
  file = fopen(path, "w");
  if (!file) return;
  fprintf(file, "ram %lx\n", (unsigned long)(uintptr_t)main_ram);
  if (published_ram != main_ram) {
    fprintf(file, "view %lx rw\nview %lx ro\n", (unsigned long)(uintptr_t)main_ram,
            (unsigned long)(uintptr_t)published_ram);
  }
  fclose(file);
}

void retro_set_environment(retro_environment_t cb) {
  bool no_game = true;
  environ_cb = cb;
  cb(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_game);
}

void retro_set_video_refresh(retro_video_refresh_t cb) { video_cb = cb; }
void retro_set_audio_sample(retro_audio_sample_t cb) { (void)cb; }
void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb) { (void)cb; }
void retro_set_input_poll(retro_input_poll_t cb) { input_poll_cb = cb; }
void retro_set_input_state(retro_input_state_t cb) { (void)cb; }

void retro_init(void) {
  struct retro_log_callback logging;
  log_cb = fallback_log;
  if (environ_cb && environ_cb(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &logging) && logging.log) log_cb = logging.log;
}

void retro_deinit(void) {}

unsigned retro_api_version(void) { return RETRO_API_VERSION; }

/* RetroArch files game-specific cheats under the core's library name, so
 * each layout carries the name of the core it imitates. */
void retro_get_system_info(struct retro_system_info *info) {
  memset(info, 0, sizeof(*info));
  switch (layout_from_environment()) {
    case LAYOUT_PCSX:
      info->library_name = "PCSX-ReARMed";
      break;
    case LAYOUT_BEETLE:
      info->library_name = "Beetle PSX";
      break;
    default:
      info->library_name = "Kaldor Stand-in";
      break;
  }
  info->library_version = "1";
  /* Content is only ever a name here: its bytes are never read. */
  info->need_fullpath = true;
  info->valid_extensions = "bin|cue|img|iso";
}

void retro_get_system_av_info(struct retro_system_av_info *info) {
  memset(info, 0, sizeof(*info));
  info->geometry.base_width = FRAME_SIDE;
  info->geometry.base_height = FRAME_SIDE;
  info->geometry.max_width = FRAME_SIDE;
  info->geometry.max_height = FRAME_SIDE;
  info->geometry.aspect_ratio = 1.0f;
  info->timing.fps = 60.0;
  info->timing.sample_rate = 48000.0;
}

void retro_set_controller_port_device(unsigned port, unsigned device) {
  (void)port;
  (void)device;
}

void retro_reset(void) {}

static int dumping(void) {
  const char *path = getenv("KALDOR_STANDIN_DUMP");
  return path && *path;
}

void retro_run(void) {
  input_poll_cb();
  if (dumping() && memcmp(main_ram, dumped_ram, MAIN_RAM_SIZE) != 0) dump_ram();
  video_cb(frame, FRAME_SIDE, FRAME_SIDE, FRAME_SIDE * sizeof(frame[0]));
}

size_t retro_serialize_size(void) { return 0; }
bool retro_serialize(void *data, size_t size) {
  (void)data;
  (void)size;
  return false;
}
bool retro_unserialize(const void *data, size_t size) {
  (void)data;
  (void)size;
  return false;
}

void retro_cheat_reset(void) { record_cheat_call("reset", NULL); }

void retro_cheat_set(unsigned index, bool enabled, const char *code) {
  char head[64];
  snprintf(head, sizeof(head), "%u\t%d\t", index, enabled ? 1 : 0);
  record_cheat_call(head, code ? code : "");
}

bool retro_load_game(const struct retro_game_info *game) {
  enum retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  (void)game;

  current_layout = layout_from_environment();
  if (current_layout == LAYOUT_UNKNOWN) {
    log_cb(RETRO_LOG_ERROR, "[standin] KALDOR_STANDIN_LAYOUT must be pcsx, beetle or none\n");
    return false;
  }
  if (!environ_cb(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) return false;
  if (!place_ram()) return false;
  if (!load_ram_image()) return false;
  tell_where();

  memset(scratchpad, 0, sizeof(scratchpad));
  memset(bios, 0, sizeof(bios));

  if (current_layout == LAYOUT_PCSX)
    publish_pcsx_map();
  else if (current_layout == LAYOUT_BEETLE)
    publish_beetle_map();

  /* A first dump, so a reader can tell the image arrived before any frame. */
  dump_ram();
  return true;
}

bool retro_load_game_special(unsigned type, const struct retro_game_info *info, size_t count) {
  (void)type;
  (void)info;
  (void)count;
  return false;
}

/* RetroArch always unloads the game before it deinitialises the core, so the
 * last dump is written here. */
void retro_unload_game(void) {
  dump_ram();
  release_ram();
  current_layout = LAYOUT_UNKNOWN;
}

unsigned retro_get_region(void) { return RETRO_REGION_NTSC; }

void *retro_get_memory_data(unsigned id) { return id == RETRO_MEMORY_SYSTEM_RAM ? published_ram : NULL; }

size_t retro_get_memory_size(unsigned id) { return id == RETRO_MEMORY_SYSTEM_RAM ? MAIN_RAM_SIZE : 0; }
