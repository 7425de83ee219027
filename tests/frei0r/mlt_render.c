// Renders what melt's command line describes (producers, -mix, -mixer, a
// project file...) to raw frames, as `melt [-profile FILE] ARGS -consumer
// avformat:OUTPUT PROPERTIES` does: the same "melt" producer, profile rule
// and avformat consumer, started without the race of melt's own run.
//
// The avformat consumer starts its thread before it marks itself running,
// and the thread encodes only while the mark is up. Should the thread reach
// its loop first (the starting thread held off the processor, common on a
// loaded machine of two cores), it writes nothing and stops, and melt ends
// with 0 and an empty file; should it end before the mark, melt waits for
// ever on a consumer that looks running. Here the thread is held at the
// last property it sets before its loop ("channels") until the start has
// returned, and the end is the consumer's "consumer-stopped" event.
//
// Usage: zova_mlt_render [-profile FILE] OUTPUT ARG... [-- NAME=VALUE...]
// The properties after -- go to the consumer. Ends with 0 when the
// consumer stopped with no fatal error, 1 otherwise, 2 on a usage error.
#define _GNU_SOURCE  // locale_t, which the MLT headers use
#include <framework/mlt.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>

static pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t g_changed = PTHREAD_COND_INITIALIZER;
static pthread_t g_main;
static int g_started, g_stopped, g_failed;

static void Signal(int* flag) {
    pthread_mutex_lock(&g_mutex);
    *flag = 1;
    pthread_cond_broadcast(&g_changed);
    pthread_mutex_unlock(&g_mutex);
}

static void Await(const int* flag) {
    pthread_mutex_lock(&g_mutex);
    while (!*flag) pthread_cond_wait(&g_changed, &g_mutex);
    pthread_mutex_unlock(&g_mutex);
}

static void OnPropertyChanged(mlt_properties owner, void* unused, mlt_event_data data) {
    (void) owner;
    (void) unused;
    const char* name = mlt_event_data_to_string(data);
    if (name && !strcmp(name, "channels") && !pthread_equal(pthread_self(), g_main)) {
        Await(&g_started);
    }
}

static void OnStopped(mlt_properties owner, void* unused, mlt_event_data data) {
    (void) owner;
    (void) unused;
    (void) data;
    Signal(&g_stopped);
}

static void OnFatalError(mlt_properties owner, void* unused, mlt_event_data data) {
    (void) owner;
    (void) unused;
    (void) data;
    g_failed = 1;
}

int main(int argc, char** argv) {
    int first = 1;
    const char* profileFile = NULL;
    if (argc > 2 && !strcmp(argv[1], "-profile")) {
        profileFile = argv[2];
        first = 3;
    }
    if (argc - first < 2) {
        fprintf(stderr, "usage: %s [-profile FILE] OUTPUT ARG... [-- NAME=VALUE...]\n", argv[0]);
        return 2;
    }
    const char* output = argv[first];
    char** producerArgs = &argv[first + 1];
    char** consumerArgs = NULL;
    for (int i = first + 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--")) {
            argv[i] = NULL;  // the producer's arguments end here
            consumerArgs = &argv[i + 1];
            break;
        }
    }
    g_main = pthread_self();

    mlt_repository repository = mlt_factory_init(NULL);
    if (!repository) {
        fprintf(stderr, "zova_mlt_render: MLT did not start\n");
        return 1;
    }
    // As melt: a profile given is explicit; none, and the producer's own
    // (a project's, say) is taken and the producer made again with it.
    mlt_profile profile = mlt_profile_init(profileFile);
    if (profileFile) profile->is_explicit = 1;
    mlt_producer producer = mlt_factory_producer(profile, "melt", producerArgs);
    if (producer && !profile->is_explicit) {
        mlt_profile_from_producer(profile, producer);
        mlt_producer_close(producer);
        producer = mlt_factory_producer(profile, "melt", producerArgs);
    }
    if (!producer || mlt_producer_get_length(producer) <= 0) {
        fprintf(stderr, "zova_mlt_render: nothing to render\n");
        return 1;
    }
    mlt_consumer consumer = mlt_factory_consumer(profile, "avformat", (char*) output);
    if (!consumer) {
        fprintf(stderr, "zova_mlt_render: no avformat consumer\n");
        return 1;
    }
    mlt_properties properties = MLT_CONSUMER_PROPERTIES(consumer);
    for (char** p = consumerArgs; p && *p; ++p) mlt_properties_parse(properties, *p);
    mlt_events_listen(properties, NULL, "property-changed", (mlt_listener) OnPropertyChanged);
    mlt_events_listen(properties, NULL, "consumer-stopped", (mlt_listener) OnStopped);
    mlt_events_listen(properties, NULL, "consumer-fatal-error", (mlt_listener) OnFatalError);
    mlt_consumer_connect(consumer, MLT_PRODUCER_SERVICE(producer));

    if (mlt_consumer_start(consumer) != 0) {
        fprintf(stderr, "zova_mlt_render: the consumer did not start\n");
        return 1;
    }
    Signal(&g_started);
    Await(&g_stopped);
    mlt_consumer_stop(consumer);
    mlt_consumer_close(consumer);
    mlt_producer_close(producer);
    mlt_profile_close(profile);
    mlt_factory_close();
    if (g_failed) fprintf(stderr, "zova_mlt_render: the consumer failed\n");
    return g_failed;
}
